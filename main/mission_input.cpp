/*
 * Passes each input event through the parts of a running mission in a fixed order and joins their
 * answers into one. handle() deals with a resize itself and gives system requests to
 * handle_system(); other events go to touch, the HUD, the mission and the camera in turn. The
 * mission step asks handle_overlays() first, and keys that no overlay holds back go on to
 * handle_key(). The stored pointer and viewport change only in handle(); touch handling is given
 * that viewport, which keeps its default until the first resize.
 */
#include "main/mission_input.h"

#include <algorithm>
#include <array>

#include "main/game.h"
#include "platform/ui/root.h"
#include "ui/briefing_card.h"
#include "ui/hud.h"
#include "ui/settings_panel.h"
#include "view/mission_presentation.h"

namespace foldwick {

namespace {

using Type = InputEvent::Type;

// Key repeats do not count, so holding a key toggles the pause or changes the release rate once,
// not continuously.
bool is_press(const InputEvent& event) { return event.pressed && !event.repeat; }

bool is_key_press(const InputEvent& event, Key key) {
    return event.type == Type::KEY && is_press(event) && event.key == key;
}

// What the camera must see even over the HUD: where the pointer goes and which buttons come up.
bool always_reaches_camera(const InputEvent& event) {
    return event.type == Type::MOUSE_MOTION || (event.type == Type::MOUSE_BUTTON && !event.pressed);
}

// The keys besides the skill numbers and Escape, by physical position.
struct KeyAction {
    Key key;
    void (*action)(Game&);
};
// Lambdas without captures convert to plain function pointers, which lets the table be constexpr.
// The size is part of the type, so a new binding needs the number raised as well.
constexpr std::array<KeyAction, 14> KEY_ACTIONS = {{
    {Key::SPACE, [](Game& game) { game.toggle_pause(); }},
    {Key::KEY_P, [](Game& game) { game.toggle_pause(); }},
    {Key::KEY_F, [](Game& game) { game.toggle_speed(); }},
    {Key::PERIOD, [](Game& game) { game.step(); }},
    {Key::BACKSPACE, [](Game& game) { game.rewind(); }},
    {Key::KEY_R, [](Game& game) { game.restart(); }},
    {Key::KEY_T, [](Game& game) { game.toggle_sound(); }},
    {Key::KEY_N, [](Game& game) { game.request_nuke(); }},
    {Key::KEY_M, [](Game& game) { game.toggle_stop_motion(); }},
    {Key::F3, [](Game& game) { game.toggle_debug_mask(); }},
    {Key::MINUS, [](Game& game) { game.change_release_rate(-1); }},
    {Key::NUMPAD_SUBTRACT, [](Game& game) { game.change_release_rate(-1); }},
    {Key::EQUAL, [](Game& game) { game.change_release_rate(+1); }},
    {Key::NUMPAD_ADD, [](Game& game) { game.change_release_rate(+1); }},
}};

}  // namespace

MissionInput::MissionInput(Game& game, Hud& hud, MissionPresentation& presentation)
    : _game(game), _hud(hud), _presentation(presentation) {}

bool MissionInput::handle(const InputEvent& event) {
    switch (event.type) {
        case Type::RESIZED: {
            const Vec2 size{static_cast<float>(event.width), static_cast<float>(event.height)};
            _viewport = size;
            _hud.set_viewport(size);
            // The HUD's scale, and with it the bars, can shrink to fit the window.
            _presentation.set_paddings(_hud.top_bar_height(), _hud.bottom_bar_height());
            _presentation.set_viewport(size);
            // Reported as unused, although the HUD and the presentation have both taken the new
            // size.
            return false;
        }
        case Type::CLOSE_REQUEST:
        case Type::BACKGROUND:
        case Type::BACK:
            return handle_system(event);
        default:
            break;
    }
    // Runs before the HUD and regardless of its answer, and adds nothing to the return value.
    _game.handle_touch(event, _viewport);
    if (event.type == Type::MOUSE_MOTION) _pointer = {event.x, event.y};
    const bool by_hud = _hud.root().handle_input(event);
    // Fingers already reached the gestures; the mouse events made from them would act twice.
    const bool from_finger = event.emulated && _game.has_touch_controls();
    // handle_mission() acts as it answers, so the cheap tests must stand before it: without a
    // simulation there is nothing to act on.
    const bool by_mission = !by_hud && !from_finger && _game.sim() != nullptr && handle_mission(event);
    // Does not depend on by_mission: a left press on the field can assign a skill and still reach
    // the camera. Calling the camera inside the || chain of the return would skip it whenever an
    // earlier part had used the event.
    const bool by_camera =
        (!by_hud || always_reaches_camera(event)) && _presentation.handle_camera_input(event);
    return by_hud || by_mission || by_camera;
}

bool MissionInput::handle_system(const InputEvent& event) {
    switch (event.type) {
        case Type::BACKGROUND:
            _game.enter_background();
            return true;
        case Type::CLOSE_REQUEST:
            _game.prepare_to_close();
            return true;
        // Only BACK arrives here, as handle() passes on just three types.
        default:
            _game.go_back();
            return true;
    }
}

bool MissionInput::handle_mission(const InputEvent& event) {
    const bool is_key = event.type == Type::KEY;
    // Overlays come first so that Escape answers an open one instead of opening the pause menu
    // over it.
    if (handle_overlays(event)) return true;
    if (is_key && is_press(event) && event.key == Key::ESCAPE) {
        _game.open_pause_menu();
        return true;
    }
    if (is_key) return handle_key(event);
    if (event.type == Type::MOUSE_BUTTON && event.pressed && event.button == InputEvent::Button::LEFT) {
        _game.assign_at({event.x, event.y});
        return true;
    }
    return false;
}

// The branches are a priority order: only the first open overlay gets the event. The answer is
// true while one is open, even for an event it ignores, which keeps clicks and skill keys from the
// mission beneath.
bool MissionInput::handle_overlays(const InputEvent& event) {
    const bool escape = is_key_press(event, Key::ESCAPE);
    if (_hud.confirmation_open()) {
        if (escape) _game.decide_nuke(false);
    } else if (_hud.briefing().is_visible()) {
        if (escape || is_key_press(event, Key::ENTER) || is_key_press(event, Key::NUMPAD_ENTER) ||
            is_key_press(event, Key::SPACE))
            _game.close_briefing();
    } else if (_game.flyover_running()) {
        if (event.type == Type::KEY && is_press(event)) _game.end_flyover();
    } else if (_hud.settings_open()) {
        if (escape) _hud.settings_panel()->escape();
    } else if (_hud.pause_menu_open() || _game.result_shown()) {
        // With the result shown and no pause menu, Escape does nothing but is still held back from
        // the mission.
        if (escape && _hud.pause_menu_open()) _game.menu_action("resume");
    } else {
        return false;
    }
    return true;
}

bool MissionInput::handle_key(const InputEvent& event) {
    if (!is_press(event)) return false;
    // Needs the nine digit keys to be consecutive in Key. DIGIT_3 gives 2 and picks the third
    // visible skill; with five skills shown, DIGIT_7 gives 6, selects nothing and still counts as
    // used.
    const auto digit = static_cast<int>(event.key) - static_cast<int>(Key::DIGIT_1);
    if (digit >= 0 && digit < 9) {
        const std::vector<int>& shown = _hud.visible_skills();
        if (digit < static_cast<int>(shown.size()))
            _game.select_skill(shown[static_cast<std::size_t>(digit)]);
        return true;
    }
    const auto bound = std::find_if(KEY_ACTIONS.begin(), KEY_ACTIONS.end(),
                                    [&event](const KeyAction& entry) { return entry.key == event.key; });
    if (bound == KEY_ACTIONS.end()) return false;
    bound->action(_game);
    return true;
}

}  // namespace foldwick
