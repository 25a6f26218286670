/*
 * Builds single input events for tests: each helper has event_of set the type and position, then
 * fills in the fields its own type needs.
 */
#pragma once

#include "platform/core/input_event.h"
#include "platform/core/key.h"
#include "platform/gfx/vec2.h"

namespace foldwick::test {

// Input events as the window delivers them, for feeding controllers by hand.

inline InputEvent event_of(InputEvent::Type type, Vec2 at = {}) {
    // Fields that neither this function nor its caller sets keep what default initialisation of
    // InputEvent gives them.
    InputEvent event;
    event.type = type;
    event.x = at.x;
    event.y = at.y;
    return event;
}

inline InputEvent key(Key which, bool pressed = true) {
    InputEvent event = event_of(InputEvent::Type::KEY);
    event.key = which;
    event.pressed = pressed;
    return event;
}

// Position and movement are stored independently: motion({10, 5}, {2, 0}) gives x 10, y 5, dx 2,
// dy 0.
inline InputEvent motion(Vec2 at, Vec2 by = {}) {
    InputEvent event = event_of(InputEvent::Type::MOUSE_MOTION, at);
    event.dx = by.x;
    event.dy = by.y;
    return event;
}

inline InputEvent button(InputEvent::Button which, bool pressed, Vec2 at = {}) {
    InputEvent event = event_of(InputEvent::Type::MOUSE_BUTTON, at);
    event.button = which;
    event.pressed = pressed;
    return event;
}

inline InputEvent wheel(int steps, Vec2 at = {}) {
    InputEvent event = event_of(InputEvent::Type::MOUSE_WHEEL, at);
    event.steps_y = steps;
    return event;
}

inline InputEvent magnify(float factor, Vec2 at) {
    InputEvent event = event_of(InputEvent::Type::MAGNIFY, at);
    event.factor = factor;
    return event;
}

// The delta goes into the same dx and dy that motion fills, so only the type tells the two apart.
inline InputEvent pan(Vec2 delta, Vec2 at) {
    InputEvent event = event_of(InputEvent::Type::PAN, at);
    event.dx = delta.x;
    event.dy = delta.y;
    return event;
}

}  // namespace foldwick::test
