#pragma once

#include "platform/gfx/vec2.h"

namespace foldwick::ui {

// The buttons of a pointer; wheel steps arrive as presses of the wheel "buttons".
enum class PointerButton { NONE, LEFT, RIGHT, MIDDLE, WHEEL_UP, WHEEL_DOWN, WHEEL_LEFT, WHEEL_RIGHT };

// One pointer event as the interface sees it. The root takes positions in screen
// pixels; controls receive them in interface units (screen pixels / scale).
struct PointerEvent {
    // What happened.
    enum class Kind { PRESS, RELEASE, MOTION };

    // What happened.
    Kind kind = Kind::MOTION;
    // The button pressed or released; NONE for motion.
    PointerButton button = PointerButton::NONE;
    // Where the pointer is.
    Vec2 position;
    // Wheel steps of a wheel press (precise wheels and trackpads give fractions).
    float steps = 1.0f;
    // True for events made from a finger on a touch screen.
    bool is_from_touch = false;

    // A press of `button` at `position`.
    static PointerEvent press(Vec2 position, PointerButton button = PointerButton::LEFT) {
        return {Kind::PRESS, button, position};
    }
    // A release of `button` at `position`.
    static PointerEvent release(Vec2 position, PointerButton button = PointerButton::LEFT) {
        return {Kind::RELEASE, button, position};
    }
    // The pointer moved to `position`.
    static PointerEvent motion(Vec2 position) { return {Kind::MOTION, PointerButton::NONE, position}; }
    // `steps` wheel steps of `button` (one of the wheel buttons) at `position`.
    static PointerEvent wheel(Vec2 position, PointerButton button, float steps = 1.0f) {
        return {Kind::PRESS, button, position, steps};
    }

    // True for wheel steps.
    bool is_wheel() const { return button >= PointerButton::WHEEL_UP; }
    // True for a press of a real button, not a wheel step.
    bool is_button_press() const { return kind == Kind::PRESS && !is_wheel(); }
    // The same event at another position.
    PointerEvent at(Vec2 other) const {
        PointerEvent moved = *this;
        moved.position = other;
        return moved;
    }
};

}  // namespace foldwick::ui
