/*
 * Flies the camera by elapsed time: the constructor stores the current view as the goal, jumps to
 * the exit and sizes the flight from the distance, then advance() recomputes zoom and focus from
 * _elapsed. Nothing but the time accumulates between frames, so frame length does not bend the
 * path.
 */
#include "view/paper_flyover.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "view/paper_camera.h"

namespace foldwick {

PaperFlyover::PaperFlyover(PaperCamera& camera, Vec2 exit_point)
    : _camera(camera), _end_focus(camera.focus), _end_zoom(camera.zoom_factor) {
    _start_zoom = std::max(_end_zoom * EXIT_ZOOM, PaperCamera::MIN_ZOOM);
    _camera.zoom_factor = _start_zoom;
    _camera.focus = exit_point - Vec2{0.0f, EXIT_LIFT};
    _camera.refresh();
    // Read back after refresh(), since clamping may have moved it.
    _start_focus = _camera.focus;
    const Vec2 span = _end_focus - _start_focus;
    const float distance = std::hypot(span.x, span.y);
    _flight = std::clamp(distance / FLIGHT_SPEED, FLIGHT_MIN, FLIGHT_MAX);
    _dip = ZOOM_DIP * std::clamp(distance / DIP_DISTANCE, 0.0f, 1.0f);
    _duration = HOLD_EXIT + _flight + HOLD_END;
    advance(0.0f);
}

void PaperFlyover::advance(float delta) {
    _elapsed = std::min(_elapsed + delta, _duration);
    const float t = std::clamp((_elapsed - HOLD_EXIT) / _flight, 0.0f, 1.0f);
    const float eased = t * t * (3.0f - 2.0f * t);
    // The sine falls to 0 at both ends, so the dip fades out there. Midway from 1.6 to 2.0 with a
    // dip of 0.3, the zoom is 1.8 * 0.7 = 1.26.
    _camera.zoom_factor = (_start_zoom + (_end_zoom - _start_zoom) * eased) *
                          (1.0f - _dip * std::sin(std::numbers::pi_v<float> * t));
    _camera.focus = _start_focus + (_end_focus - _start_focus) * eased;
    _camera.refresh();
}

void PaperFlyover::finish() {
    _elapsed = _duration;
    _camera.zoom_factor = _end_zoom;
    _camera.focus = _end_focus;
    _camera.refresh();
}

float PaperFlyover::exit_tag() const {
    if (done()) return 0.0f;
    const float fade_in = std::clamp(_elapsed / 0.25f, 0.0f, 1.0f);
    const float fade_out = 1.0f - std::clamp((_elapsed - HOLD_EXIT) / (_flight * 0.4f), 0.0f, 1.0f);
    return fade_in * fade_out;
}

}  // namespace foldwick
