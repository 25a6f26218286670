#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/gfx/vec2.h"
#include "platform/window/input_event.h"
#include "platform/window/pixel_size.h"

namespace foldwick {

// One timed step of a script: input delivered before its frame's update, or a screenshot taken after
// its frame's drawing, or the end of the run.
struct ScriptStep {
    // What the step does: a key pressed and released, pressed or released; a click, a click on a mimble,
    // a drag, wheel steps; a screenshot; the end; a new window size.
    enum class Kind { KEY, KEY_DOWN, KEY_UP, CLICK, CLICK_MIMBLE, DRAG, WHEEL, SCREENSHOT, QUIT, RESIZE };

    // The frame it belongs to, from 0.
    int frame = 0;
    Kind kind = Kind::QUIT;
    Key key = Key::UNKNOWN;
    // A click's point, or a drag's start and end, in screen pixels.
    Vec2 from;
    Vec2 to;
    InputEvent::Button button = InputEvent::Button::LEFT;
    // The id of the mimble clicked.
    int mimble = -1;
    // Wheel steps, positive up.
    int wheel = 0;
    // Where the screenshot goes.
    std::string screenshot;
    // The new window size.
    PixelSize size;
};

// A list of timed input steps read from JSON, such as {"frame": 30, "key": "Digit1"}; keys are named as
// the web's KeyboardEvent.code names them. Frames count from 0.
class InputScript {
public:
    // The script, or why it cannot be played.
    struct Loaded;

    // Reads a script file.
    static Loaded load(const std::filesystem::path& path);
    // Reads a script from its JSON value.
    static Loaded parse(const nlohmann::json& steps);

    // Every step, ordered by frame and, within a frame, as written.
    const std::vector<ScriptStep>& steps() const { return _steps; }
    // The frame of the last step; the run ends after it.
    int last_frame() const { return _steps.empty() ? 0 : _steps.back().frame; }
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
