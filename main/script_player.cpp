/*
 * Turns script steps into input events and passes them to a delivery callback. The play method
 * dispatches on the step's kind; steps that name a mimble or a caption first resolve it to a
 * screen point, then go through the same touch and pointer helpers as the others. Relative motion
 * comes from shared state: the last mouse position and the last position of each finger, both
 * carried from step to step. A target that cannot be resolved sends no input, stores a message in
 * _error and makes play return false.
 */
#include "main/script_player.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "main/game_scene.h"
#include "platform/ui/button.h"
#include "sim/level_sim.h"
#include "ui/captioned_button.h"
#include "ui/hud.h"

namespace foldwick {

namespace {

using Kind = ScriptStep::Kind;

// What the player reads on a button: its text, or the title of a button made of labels.
std::string caption_of(const ui::Button& button) {
    if (const auto* captioned = dynamic_cast<const CaptionedButton*>(&button)) return captioned->caption();
    return button.text();
}

}  // namespace

// The mission and the interface are passed as functions and asked for again at each use, so a step
// sees whichever are current then. The mission function may return null.
ScriptPlayer::ScriptPlayer(std::function<GameScene*()> mission, std::function<ui::Root&()> interface,
                           std::function<void(const InputEvent&)> deliver,
                           std::function<void(PixelSize)> resize)
    : _mission(std::move(mission)),
      _interface(std::move(interface)),
      _deliver(std::move(deliver)),
      _resize(std::move(resize)) {}

// The two kinds excluded here fall to the default case in play, which returns true without doing
// anything, so acting on them is up to the caller.
bool ScriptPlayer::is_input(const ScriptStep& step) {
    return step.kind != Kind::SCREENSHOT && step.kind != Kind::QUIT;
}

bool ScriptPlayer::play(const ScriptStep& step) {
    switch (step.kind) {
        case Kind::KEY:
        case Kind::KEY_DOWN:
        case Kind::KEY_UP: {
            InputEvent key;
            key.key = step.key;
            // KEY passes through both rounds, a press and then a release; KEY_DOWN skips the
            // second and KEY_UP the first.
            for (const bool pressed : {true, false}) {
                if ((pressed && step.kind == Kind::KEY_UP) || (!pressed && step.kind == Kind::KEY_DOWN))
                    continue;
                key.pressed = pressed;
                _deliver(key);
            }
            return true;
        }
        case Kind::CLICK:
            // The move has to come first, because click takes its coordinates from _pointer.
            move_pointer(step.from);
            click(step.button);
            return true;
        case Kind::CLICK_MIMBLE: {
            const std::optional<Vec2> at = mimble_point(step.mimble);
            if (!at) return false;
            move_pointer(*at);
            click(InputEvent::Button::LEFT);
            return true;
        }
        case Kind::TAP_MIMBLE: {
            const std::optional<Vec2> at = mimble_point(step.mimble);
            if (!at) return false;
            // For finger 0 a tap delivers six events: touch, emulated motion and emulated button,
            // once for the press and once for the release. Another finger delivers just the two
            // touches.
            touch(InputEvent::Type::TOUCH_PRESS, step.finger, *at);
            touch(InputEvent::Type::TOUCH_RELEASE, step.finger, *at);
            return true;
        }
        case Kind::TOUCH_DOWN:
            touch(InputEvent::Type::TOUCH_PRESS, step.finger, step.from);
            return true;
        case Kind::TOUCH_MOVE:
            touch(InputEvent::Type::TOUCH_MOTION, step.finger, step.from);
            return true;
        case Kind::TOUCH_UP:
            touch(InputEvent::Type::TOUCH_RELEASE, step.finger, step.from);
            return true;
        case Kind::DRAG:
            move_pointer(step.from);
            press(step.button, true);
            // The whole drag is one motion with the button held: from (10, 10) to (50, 30) it
            // reports dx 40 and dy 20.
            move_pointer(step.to);
            press(step.button, false);
            return true;
        case Kind::WHEEL: {
            InputEvent wheel;
            wheel.type = InputEvent::Type::MOUSE_WHEEL;
            wheel.steps_y = step.wheel;
            // A wheel step has no position of its own; it scrolls wherever the last mouse step or
            // first-finger touch left the pointer.
            wheel.x = _pointer.x;
            wheel.y = _pointer.y;
            _deliver(wheel);
            return true;
        }
        case Kind::PRESS:
            return press_caption(step.caption);
        case Kind::RESIZE:
            _resize(step.size);
            return true;
        default:
            return true;
    }
}

// Where a click picks mimble `id`; a mimble that was never released ends the script.
std::optional<Vec2> ScriptPlayer::mimble_point(int id) {
    GameScene* mission = _mission();
    const LevelSim* sim = mission != nullptr ? mission->game().sim() : nullptr;
    if (sim == nullptr) {
        _error = "Skript: žádná mise neběží.";
        return std::nullopt;
    }
    const std::vector<Mimble>& mimbles = sim->mimbles();
    const auto found =
        std::find_if(mimbles.begin(), mimbles.end(), [id](const Mimble& mimble) { return mimble.id == id; });
    if (found == mimbles.end()) {
        std::ostringstream text;
        text << "Skript: mimbl " << id << " neexistuje.";
        _error = text.str();
        return std::nullopt;
    }
    // A mimble at (100, 60) is picked at (100.5, 55), half a unit right and five up, before the
    // conversion to screen coordinates. The point holds for the moment of the call, so it has to
    // be used before the mimble moves on.
    return mission->game().screen_position(
        {static_cast<float>(found->x) + 0.5f, static_cast<float>(found->y) - 5.0f});
}

// As the system does, the first finger also drives an emulated mouse.
void ScriptPlayer::touch(InputEvent::Type type, int finger, Vec2 at) {
    InputEvent event;
    event.type = type;
    event.finger = finger;
    event.x = at.x;
    event.y = at.y;
    // A reference, so assigning to it below stores the new position once the deltas are taken. A
    // press is measured from the finger's last position too: lifted at (10, 10) and put down at
    // (30, 10), it reports dx 20.
    Vec2& last = _fingers[finger];
    event.dx = at.x - last.x;
    event.dy = at.y - last.y;
    last = at;
    _deliver(event);
    if (finger != 0) return;
    InputEvent motion;
    motion.type = InputEvent::Type::MOUSE_MOTION;
    motion.x = at.x;
    motion.y = at.y;
    // Measured from _pointer rather than from the finger's last position, since mouse steps may
    // have moved the pointer in between.
    motion.dx = at.x - _pointer.x;
    motion.dy = at.y - _pointer.y;
    motion.emulated = true;
    _pointer = at;
    _deliver(motion);
    // A moving finger changes no button. For a press or release the motion above has already
    // brought the pointer to the spot before the button event arrives.
    if (type == InputEvent::Type::TOUCH_MOTION) return;
    InputEvent button;
    button.type = InputEvent::Type::MOUSE_BUTTON;
    button.button = InputEvent::Button::LEFT;
    button.pressed = type == InputEvent::Type::TOUCH_PRESS;
    button.x = at.x;
    button.y = at.y;
    button.emulated = true;
    _deliver(button);
}

// Clicks the centre of the topmost shown button reading `caption`; ends the script when there is none.
bool ScriptPlayer::press_caption(const std::string& caption) {
    ui::Root& root = _interface();
    // Without a window nothing has laid the interface out yet.
    root.layout();
    const std::vector<const ui::Button*> buttons = root.shown_buttons();
    // The search runs from the back of the list, so of several buttons with the same caption the
    // last one listed is clicked.
    const auto found = std::find_if(buttons.rbegin(), buttons.rend(), [&caption](const ui::Button* button) {
        return caption_of(*button) == caption;
    });
    if (found == buttons.rend()) {
        std::ostringstream shown;
        for (const ui::Button* button : buttons) {
            if (!caption_of(*button).empty())
                shown << (shown.tellp() > 0 ? ", " : "") << '"' << caption_of(*button) << '"';
        }
        _error = "Skript: žádné tlačítko s popiskem \"" + caption +
                 "\"; vidět jsou: " + (shown.tellp() > 0 ? shown.str() : std::string("žádná")) + ".";
        return false;
    }
    // The button's rectangle is in the interface's coordinates, while pointer events carry screen
    // ones.
    move_pointer(root.to_screen((*found)->rect().centre()));
    click(InputEvent::Button::LEFT);
    return true;
}

void ScriptPlayer::move_pointer(Vec2 to) {
    InputEvent motion;
    motion.type = InputEvent::Type::MOUSE_MOTION;
    motion.x = to.x;
    motion.y = to.y;
    motion.dx = to.x - _pointer.x;
    motion.dy = to.y - _pointer.y;
    // Replaced only after the deltas are computed, which would otherwise be zero, and before
    // delivery, so the press that follows lands here.
    _pointer = to;
    _deliver(motion);
}

void ScriptPlayer::press(InputEvent::Button button, bool pressed) {
    InputEvent event;
    event.type = InputEvent::Type::MOUSE_BUTTON;
    event.button = button;
    event.pressed = pressed;
    event.x = _pointer.x;
    event.y = _pointer.y;
    _deliver(event);
}

void ScriptPlayer::click(InputEvent::Button button) {
    // Both halves use the same _pointer, so press and release land on one point.
    press(button, true);
    press(button, false);
}

}  // namespace foldwick
