/*
 * Keeps one held flag per direction from key events and turns opposing flags into an axis vector
 * on request.
 */
#include "view/scroll_keys.h"

namespace foldwick {

namespace {

enum Held { LEFT, RIGHT, UP, DOWN, NONE };

Held held_for(Key key) {
    switch (key) {
        case Key::ARROW_LEFT:
        case Key::KEY_A:
            return LEFT;
        case Key::ARROW_RIGHT:
        case Key::KEY_D:
            return RIGHT;
        case Key::ARROW_UP:
        case Key::KEY_W:
            return UP;
        case Key::ARROW_DOWN:
        case Key::KEY_S:
            return DOWN;
        default:
            return NONE;
    }
}

}  // namespace

bool ScrollKeys::handle(const InputEvent& event) {
    if (event.type != InputEvent::Type::KEY) return false;
    const Held held = held_for(event.key);
    // NONE is 4, one past the end of the four-flag array, so it has to return before the indexing
    // below.
    if (held == NONE) return false;
    _held[held] = event.pressed;
    return true;
}

Vec2 ScrollKeys::direction() const {
    // Opposite directions held together cancel out: 1 - 1 gives 0.
    const auto axis = [this](Held negative, Held positive) {
        return (_held[positive] ? 1.0f : 0.0f) - (_held[negative] ? 1.0f : 0.0f);
    };
    return {axis(LEFT, RIGHT), axis(UP, DOWN)};
}

}  // namespace foldwick
