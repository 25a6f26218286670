/*
 * Tracks fingers in press order and turns their events into taps, pans and pinches on the camera.
 * One finger stays a possible tap until it travels far enough or a second finger joins; from then
 * on the gesture only moves the view.
 */
#include "view/touch_controls.h"

#include <algorithm>
#include <cmath>

#include "view/paper_camera.h"

namespace foldwick {

namespace {

float length(Vec2 v) { return std::hypot(v.x, v.y); }

}  // namespace

void TouchControls::clear() {
    _touches.clear();
    _moved = false;
    report_preview(std::nullopt);
}

void TouchControls::handle(const InputEvent& event, Vec2 viewport_size) {
    const Vec2 point{event.x, event.y};
    switch (event.type) {
        case InputEvent::Type::TOUCH_PRESS:
            press(event.finger, point, viewport_size);
            break;
        case InputEvent::Type::TOUCH_RELEASE:
            release(event.finger, point, event.cancelled);
            break;
        case InputEvent::Type::TOUCH_MOTION:
            motion(event.finger, point);
            break;
        default:
            break;
    }
}

std::vector<std::pair<int, Vec2>>::iterator TouchControls::find(int finger) {
    return std::find_if(_touches.begin(), _touches.end(),
                        [finger](const std::pair<int, Vec2>& touch) { return touch.first == finger; });
}

void TouchControls::press(int finger, Vec2 point, Vec2 viewport_size) {
    // A touch that begins in the top or bottom padding is never tracked, so its later motion and
    // release are ignored too.
    if (point.y <= _camera.top_padding || point.y >= viewport_size.y - _camera.bottom_padding) return;
    if (const auto known = find(finger); known != _touches.end())
        known->second = point;
    else
        _touches.emplace_back(finger, point);
    if (_touches.size() == 1) {
        _start = point;
        _moved = false;
        report_preview(point);
    } else {
        // Stays set after one finger lifts, so the finger left over from a pinch pans at once and
        // cannot tap.
        _moved = true;
        report_preview(std::nullopt);
    }
}

void TouchControls::release(int finger, Vec2 point, bool cancelled) {
    const auto touch = find(finger);
    if (touch == _touches.end()) return;
    // Decided before the erase, while the count still includes this finger.
    const bool tap = _touches.size() == 1 && !_moved && !cancelled && length(point - _start) < DRAG_THRESHOLD;
    _touches.erase(touch);
    report_preview(std::nullopt);
    if (tap && tapped) tapped(point);
}

void TouchControls::motion(int finger, Vec2 point) {
    const auto touch = find(finger);
    if (touch == _touches.end()) return;
    if (_touches.size() >= 2) {
        pinch(static_cast<std::size_t>(touch - _touches.begin()), point);
        return;
    }
    // Updated even below the threshold, so the pan starts without a jump: from x 100 to 110
    // nothing moves, then 116 pans by 6 only.
    const Vec2 previous = touch->second;
    touch->second = point;
    if (!_moved && length(point - _start) < DRAG_THRESHOLD) return;
    _moved = true;
    report_preview(std::nullopt);
    _camera.pan_screen(previous, point);
}

// Only the first two tracked fingers set centre and distance. Spreading from 100 to 120 pixels
// gives a ratio of 1.2; 100 to 300 is limited to 1.5.
void TouchControls::pinch(std::size_t index, Vec2 point) {
    const Vec2 a = _touches[0].second;
    const Vec2 b = _touches[1].second;
    const Vec2 old_centre = (a + b) * 0.5f;
    // At least one pixel, so fingers at the same point cannot cause a division by zero.
    const float old_distance = std::max(length(a - b), 1.0f);
    _touches[index].second = point;
    const Vec2 new_a = _touches[0].second;
    const Vec2 new_b = _touches[1].second;
    const float ratio = std::clamp(length(new_a - new_b) / old_distance, 1.0f / MAX_ZOOM_STEP, MAX_ZOOM_STEP);
    _camera.zoom_at(old_centre, ratio);
    _camera.pan_screen(old_centre, (new_a + new_b) * 0.5f);
}

void TouchControls::report_preview(std::optional<Vec2> point) {
    if (preview) preview(point);
}

}  // namespace foldwick
