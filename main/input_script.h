#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/input_event.h"
#include "platform/core/pixel_size.h"
#include "platform/gfx/vec2.h"

namespace foldwick {

// One timed step of a script: input delivered before its frame's update, or a screenshot taken after
// its frame's drawing, or the end of the run. A step is timed by a frame or by a mission tick.
struct ScriptStep {
    // What the step does: a key pressed and released, pressed or released; a click, a click on a mimble,
    // a drag, wheel steps; a screenshot; the end; a new window size; a click on a control by its caption; a
    // finger put down, moved or lifted, a finger's tap on a mimble, a two-finger pinch (played as the finger
    // steps it stands for).
    enum class Kind {
        KEY,
        KEY_DOWN,
        KEY_UP,
        CLICK,
        CLICK_MIMBLE,
        DRAG,
        WHEEL,
        SCREENSHOT,
        QUIT,
        RESIZE,
        PRESS,
        TOUCH_DOWN,
        TOUCH_MOVE,
        TOUCH_UP,
        TAP_MIMBLE,
        PINCH,
    };

    // The frame it belongs to, from 0; meaningless for a step timed by a tick.
    int frame = 0;
    // The running mission's tick count the step waits for, or NO_TICK for a step timed by its frame.
    int tick = NO_TICK;
    static constexpr int NO_TICK = -1;
    Kind kind = Kind::QUIT;
    Key key = Key::UNKNOWN;
    // A click's point, or a drag's start and end, in screen pixels.
    Vec2 from;
    Vec2 to;
    InputEvent::Button button = InputEvent::Button::LEFT;
    // The id of the mimble clicked or tapped.
    int mimble = -1;
    // The finger of a touch step.
    int finger = 0;
    // A pinch's finger distance at its start and end, and the frames it takes.
    float pinch_from = 0.0f;
    float pinch_to = 0.0f;
    int pinch_frames = 1;
    // Wheel steps, positive up.
    int wheel = 0;
    // Where the screenshot goes.
    std::string screenshot;
    // The new window size.
    PixelSize size;
    // The caption of the control pressed.
    std::string caption;

    // Whether the step waits for a mission tick rather than a frame.
    bool waits_for_tick() const { return tick != NO_TICK; }
};

// A list of timed input steps read from JSON, such as {"frame": 30, "key": "Digit1"} or
// {"tick": 120, "click_mimble": 3}; keys are named as the web's KeyboardEvent.code names them. Frames
// count from 0. A step timed by a tick comes at the first frame at which the running mission has reached
// that tick, and never before the steps written above it, so that a script reads as a sequence.
// A pinch {"frame": N, "pinch": {"center": [x, y], "from": d0, "to": d1, "frames": k}} becomes fingers 0
// and 1 put down at N, d0 apart across the centre, moved apart evenly over the next k frames (ticks, when
// timed by a tick) to d1 and lifted.
class InputScript {
public:
    // The largest script file read; far more steps than any run needs.
    static constexpr std::size_t LARGEST_FILE = std::size_t{4} << 20;
    // The last frame a step may name.
    static constexpr int LAST_FRAME = 100'000'000;
    // The most wheel steps one step turns, either way; more are turned as this many.
    static constexpr int MOST_WHEEL_STEPS = 100;
    // The most frames one pinch takes.
    static constexpr int MOST_PINCH_FRAMES = 600;

    // The script, or why it cannot be played.
    struct Loaded;

    // Reads a script file: a regular file of at most LARGEST_FILE bytes holding JSON and nothing else.
    static Loaded load(const std::filesystem::path& path);
    // Reads a script from its JSON value.
    static Loaded parse(const nlohmann::json& steps);

    // Every step, as written.
    const std::vector<ScriptStep>& steps() const { return _steps; }
    // The last frame a step is timed by; the run lasts at least until it.
    int last_frame() const;
    // Whether any step takes a screenshot.
    bool takes_screenshots() const;

private:
    std::vector<ScriptStep> _steps;
};

// What `InputScript::load` and `parse` give.
struct InputScript::Loaded {
    std::optional<InputScript> script;
    std::string error;
};

}  // namespace foldwick
