#pragma once

#include <optional>

#include "platform/core/input_event.h"
#include "platform/gfx/affine.h"
#include "platform/gfx/vec2.h"
#include "view/scroll_keys.h"

namespace foldwick {

// The paper presentation's view of a level: a focus point in logic pixels shown at the centre of the play
// area (the band between the HUD's bars) and a zoom relative to the scale at which the level's height fills
// that band. It converts between logic and screen points, scrolls by held keys and the side strips, zooms by
// the wheel and trackpad, follows right- and middle-button drags, and never shows space above or below the
// level inside the play area. A plain object: whoever owns it feeds it the viewport, the input and the
// frames.
class PaperCamera {
public:
    // Keyboard and edge scrolling speed, screen pixels per second before `speed_scale`.
    static constexpr float SCROLL_SPEED = 1400.0f;
    // Width in screen pixels of the left and right strips that scroll.
    static constexpr float EDGE_SIZE = 18.0f;
    // Smallest zoom factor: the level's height fills the play area.
    static constexpr float MIN_ZOOM = 1.0f;
    // Largest zoom factor.
    static constexpr float MAX_ZOOM = 3.2f;
    // Zoom ratio of one wheel notch.
    static constexpr float WHEEL_STEP = 1.15f;
    // The zoom a level starts at on a desktop.
    static constexpr float START_ZOOM = 2.0f;
    // The zoom a level starts at in touch mode, closer for fingers.
    static constexpr float TOUCH_START_ZOOM = 2.6f;
    // The viewport assumed when none was given.
    static constexpr Vec2 FALLBACK_VIEWPORT{1920.0f, 1080.0f};
    // The smallest play area height in screen pixels, however tall the bars.
    static constexpr float MIN_USABLE_HEIGHT = 100.0f;

    // The logic point shown at the centre of the play area.
    Vec2 focus;
    // Zoom relative to the fit scale, kept within MIN_ZOOM..MAX_ZOOM by refresh().
    float zoom_factor = 1.0f;
    // Screen pixels covered by the top bar.
    float top_padding = 72.0f;
    // Screen pixels covered by the bottom bar.
    float bottom_padding = 160.0f;
    // Whether keys, edge scrolling, wheel, gestures and drags move the camera.
    bool input_enabled = true;
    // Whether edge scrolling is allowed (a player setting).
    bool edge_scroll = true;
    // Multiplier of SCROLL_SPEED (a player setting).
    float speed_scale = 1.0f;
    // Used instead of the real viewport size when not (0, 0).
    Vec2 viewport_override;
    // The level's width and height in logic pixels, each at least 1.
    Vec2 level_size{640.0f, 200.0f};
    // Whether the game runs in touch mode, where the screen's edges do not scroll.
    bool touch_mode = false;

    // The zoom a level starts at on this kind of device.
    static float start_zoom(bool touch_mode) { return touch_mode ? TOUCH_START_ZOOM : START_ZOOM; }

    // The real viewport's size, once the camera's scene has one.
    void set_viewport(Vec2 size) { _viewport = size; }
    // Shows a new level of `size` around `initial_focus`; ends any drag and clamps.
    void setup(Vec2 size, Vec2 initial_focus, float initial_zoom = 1.25f);
    // Clamps the zoom and keeps the view inside the level; every writer of focus or zoom calls it.
    void refresh();
    // Zooms by `ratio` about a screen point, keeping the logic point under it in place.
    void zoom_at(Vec2 screen_point, float ratio);
    // Moves the level on screen by (to - from).
    void pan_screen(Vec2 from, Vec2 to);
    // One frame of `delta` seconds: held keys and edge strips scroll, then the view is clamped.
    void update(float delta);
    // Reads an event; true when it moved or zoomed the view, or started or ended a drag. Pointer motion and
    // button releases must reach it even when the interface used them.
    bool handle_input(const InputEvent& event);

    // The viewport size in screen pixels: the override, else the real viewport, else FALLBACK_VIEWPORT.
    Vec2 viewport_size() const;
    // The height of the play area between the bars, never below MIN_USABLE_HEIGHT.
    float usable_height() const;
    // Screen pixels per logic pixel at zoom factor 1.
    float fit_scale() const;
    // Screen pixels per logic pixel now.
    float pixel_scale() const { return fit_scale() * zoom_factor; }
    // The centre of the play area.
    Vec2 screen_center() const;
    // The transform from logic points to screen points.
    Affine game_transform() const;
    // Where a logic point is shown on screen.
    Vec2 logic_to_screen(Vec2 point) const;
    // The logic point under a screen point.
    Vec2 screen_to_logic(Vec2 point) const;
    // True while a right- or middle-button drag is in progress.
    bool is_dragging() const { return _is_right_dragging || _is_middle_dragging; }

private:
    float edge_direction() const;
    bool handle_button(const InputEvent& event);
    bool handle_wheel(const InputEvent& event);
    bool handle_motion(const InputEvent& event);
    bool handle_gesture(const InputEvent& event);
    void lose_focus();
    void end_drags();

    std::optional<Vec2> _viewport;
    bool _is_right_dragging = false;
    bool _is_middle_dragging = false;
    bool _has_focus = true;
    std::optional<Vec2> _pointer;
    ScrollKeys _keys;
};

}  // namespace foldwick
