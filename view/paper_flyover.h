#pragma once

#include "platform/gfx/vec2.h"

namespace foldwick {

class PaperCamera;

// The opening camera flight of a mission: the view rests on the first exit while its tags show, glides
// back with a slight zoom-out, and rests on the play view the camera had when the flight began.
class PaperFlyover {
public:
    // Seconds the view holds on the exit before the flight.
    static constexpr float HOLD_EXIT = 1.6f;
    // Seconds of hold after the flight.
    static constexpr float HOLD_END = 0.35f;
    // Logic pixels per second that size the flight.
    static constexpr float FLIGHT_SPEED = 340.0f;
    // Shortest and longest flight in seconds.
    static constexpr float FLIGHT_MIN = 0.7f;
    static constexpr float FLIGHT_MAX = 2.4f;
    // Zoom at the exit relative to the play zoom.
    static constexpr float EXIT_ZOOM = 0.8f;
    // Largest relative zoom-out in the middle of the flight, reached at DIP_DISTANCE logic pixels.
    static constexpr float ZOOM_DIP = 0.3f;
    static constexpr float DIP_DISTANCE = 500.0f;
    // Logic pixels above the exit point that the view centres on.
    static constexpr float EXIT_LIFT = 18.0f;
    // Largest frame time one advance is given by the presentation.
    static constexpr float MAX_STEP = 0.1f;

    // Puts `camera` on the exit at `exit_point`; the camera's current view is where the flight ends.
    PaperFlyover(PaperCamera& camera, Vec2 exit_point);

    // Moves the flight on by `delta` seconds and places the camera.
    void advance(float delta);
    // Jumps to the end: the camera exactly on the play view.
    void finish();
    // The opacity of the exit tags, 0 to 1.
    float exit_tag() const;
    // Whether the whole flight has passed.
    bool done() const { return _elapsed >= _duration; }
    // Seconds from the start to the end, and how far it is.
    float duration() const { return _duration; }
    float elapsed() const { return _elapsed; }
    // Seconds of the glide alone, and its largest relative zoom-out.
    float flight() const { return _flight; }
    float dip() const { return _dip; }

private:
    PaperCamera& _camera;
    float _elapsed = 0.0f;
    float _duration = 0.0f;
    Vec2 _start_focus;
    Vec2 _end_focus;
    float _start_zoom = 1.0f;
    float _end_zoom = 1.0f;
    float _flight = FLIGHT_MIN;
    float _dip = 0.0f;
};

}  // namespace foldwick
