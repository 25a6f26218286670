#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/input_event.h"
#include "platform/gfx/vec2.h"

namespace foldwick {

class PaperCamera;

// Turns raw finger input into the game's three gestures: a tap (reported), a one-finger drag that pans
// the view, and a two-finger pinch that zooms and pans together. A single finger resting on the level is
// reported as a preview, so that the game can tag what a tap would pick.
class TouchControls {
public:
    // Screen pixels a single finger may move and still tap.
    static constexpr float DRAG_THRESHOLD = 14.0f;
    // Largest zoom ratio applied for one touch motion.
    static constexpr float MAX_ZOOM_STEP = 1.5f;

    // Gestures for `camera`, which must outlive them.
    explicit TouchControls(PaperCamera& camera) : _camera(camera) {}

    // Called with the screen point of a tap.
    std::function<void(Vec2)> tapped;
    // Told where a resting finger is, or none.
    std::function<void(std::optional<Vec2>)> preview;

    // Forgets every finger and reports no preview.
    void clear();
    // Takes one touch event; others are ignored. `viewport_size` is in screen pixels.
    void handle(const InputEvent& event, Vec2 viewport_size);
    // How many fingers are tracked.
    int finger_count() const { return static_cast<int>(_touches.size()); }

private:
    void press(int finger, Vec2 point, Vec2 viewport_size);
    void release(int finger, Vec2 point, bool cancelled);
    void motion(int finger, Vec2 point);
    void pinch(std::size_t index, Vec2 point);
    void report_preview(std::optional<Vec2> point);
    std::vector<std::pair<int, Vec2>>::iterator find(int finger);

    PaperCamera& _camera;
    std::vector<std::pair<int, Vec2>> _touches;
    Vec2 _start;
    bool _moved = false;
};

}  // namespace foldwick
