#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "main/input_script.h"
#include "platform/core/input_event.h"
#include "platform/core/pixel_size.h"
#include "platform/gfx/vec2.h"

namespace foldwick {

class GameScene;

namespace ui {
class Root;
}  // namespace ui

// Plays a script's input steps as the events a window would deliver: key presses, pointer motion and
// buttons, wheel turns, fingers, clicks and taps on a mimble of the running mission, clicks on a button of
// the interface shown by its caption, new sizes.
class ScriptPlayer {
public:
    // Asks `mission` for the running mission (null in the menus) and `interface` for the interface shown;
    // hands every event to `deliver` and every new window size to `resize`.
    ScriptPlayer(std::function<GameScene*()> mission, std::function<ui::Root&()> interface,
                 std::function<void(const InputEvent&)> deliver, std::function<void(PixelSize)> resize);

    // Whether a step is input for the scene (rather than a screenshot or the end).
    static bool is_input(const ScriptStep& step);
    // Plays one input step; false, with `error` saying why, when the script cannot go on.
    bool play(const ScriptStep& step);
    // Why the last step failed, in the game's words.
    const std::string& error() const { return _error; }

private:
    std::optional<Vec2> mimble_point(int id);
    void touch(InputEvent::Type type, int finger, Vec2 at);
    bool press_caption(const std::string& caption);
    void move_pointer(Vec2 to);
    void press(InputEvent::Button button, bool pressed);
    void click(InputEvent::Button button);

    std::function<GameScene*()> _mission;
    std::function<ui::Root&()> _interface;
    std::function<void(const InputEvent&)> _deliver;
    std::function<void(PixelSize)> _resize;
    Vec2 _pointer;
    std::map<int, Vec2> _fingers;
    std::string _error;
};

}  // namespace foldwick
