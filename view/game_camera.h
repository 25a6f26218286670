#pragma once

#include "platform/core/input_event.h"
#include "platform/gfx/affine.h"
#include "platform/gfx/vec2.h"
#include "view/scroll_keys.h"

namespace foldwick {

// The plain presentation's view of the world layer: a centre in logic pixels and a scale in screen
// pixels per logic pixel, scrolled by held keys, the window's side strips and a right or middle drag,
// zoomed by the wheel, and kept over the level between the HUD's bars. It must see every pointer motion
// and button release, even those the HUD used; presses, keys and the wheel only when nothing else did.
class GameCamera {
public:
    // Scrolling speed in screen pixels per second.
    static constexpr float SCROLL_SPEED = 1400.0f;
    // Width in screen pixels of the left and right strips that scroll while the pointer rests in them.
    static constexpr float EDGE_SIZE = 18.0f;
    // Largest zoom factor.
    static constexpr float MAX_ZOOM_FACTOR = 2.5f;

    // Screen pixels at the top hidden by the HUD's top bar.
    float top_padding = 56.0f;
    // Screen pixels at the bottom hidden by the HUD's bottom bar.
    float bottom_padding = 120.0f;

    // Takes a new level: resets zoom and drags, centres on `focus` and clamps.
    void setup(Vec2 level_size, Vec2 focus);
    // The viewport's size in screen pixels.
    void set_viewport(Vec2 size);
    // Reads keys, focus, the pointer, the wheel and drags; true when the event moved or zoomed the view
    // or started or ended a drag.
    bool handle_input(const InputEvent& event);
    // Scrolls by `delta` seconds of held keys and edge strips, then applies the zoom and clamps.
    void update(float delta);

    // The world point shown in the middle of the viewport.
    Vec2 centre() const { return _centre; }
    // Screen pixels per logic pixel.
    float scale() const { return _scale; }
    // The player's zoom, 1 to MAX_ZOOM_FACTOR.
    float zoom_factor() const { return _zoom_factor; }
    // True while the right or the middle button that started a drag is held.
    bool is_dragging() const { return _is_right_dragging || _is_middle_dragging; }
    // The world layer's on-screen transform, logic pixels to screen pixels.
    Affine transform() const;
    // Where a logic point is shown on screen.
    Vec2 logic_to_screen(Vec2 logic) const;
    // The logic point under a screen point.
    Vec2 screen_to_logic(Vec2 screen) const;

private:
    // The scrolling direction asked for by held keys and the edge strips, unnormalised.
    Vec2 scroll_direction() const;
    float edge_direction() const;
    void apply_zoom();
    void clamp();
    bool handle_button(const InputEvent& event);
    void end_drags();
    bool handle_wheel(const InputEvent& event);
    bool handle_motion(const InputEvent& event);

    Vec2 _level_size{640.0f, 200.0f};
    Vec2 _viewport{1280.0f, 720.0f};
    Vec2 _centre{320.0f, 100.0f};
    float _scale = 1.0f;
    float _zoom_factor = 1.0f;
    bool _is_right_dragging = false;
    bool _is_middle_dragging = false;
    bool _has_focus = true;
    bool _has_pointer = false;
    Vec2 _pointer;
    ScrollKeys _keys;
};

}  // namespace foldwick
