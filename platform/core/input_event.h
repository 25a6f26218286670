#pragma once

#include <algorithm>

#include "platform/core/key.h"

namespace foldwick {

// One input or application notification, in the game's terms. Positions and
// motions are in drawable pixels (the pixels the game draws into), with the
// origin at the top-left corner; fields a type does not use keep their defaults.
struct InputEvent {
    // What happened.
    enum class Type {
        KEY,            // key, pressed, repeat, modifiers
        MOUSE_BUTTON,   // button, pressed, x, y, emulated
        MOUSE_WHEEL,    // steps_x, steps_y (positive right and up), x, y, emulated
        MOUSE_MOTION,   // x, y, dx, dy, emulated
        POINTER_LEFT,   // the pointer left the window
        TOUCH_PRESS,    // finger, x, y
        TOUCH_RELEASE,  // finger, x, y, cancelled
        TOUCH_MOTION,   // finger, x, y, dx, dy
        MAGNIFY,        // factor (above 1 zooms in), x, y
        PAN,            // dx, dy (positive right and toward the user), x, y
        CLOSE_REQUEST,  // the window or the system asks the game to end
        BACKGROUND,     // the application is being sent to the background
        FOREGROUND,     // the application is back in the foreground
        BACK,           // the system back action
        FOCUS_GAINED,   // the window took the keyboard focus
        FOCUS_LOST,     // the window lost the keyboard focus
        RESIZED,        // width, height: the new drawable size
    };

    // A mouse button.
    enum class Button { NONE, LEFT, MIDDLE, RIGHT, X1, X2 };

    Type type = Type::KEY;
    Key key = Key::UNKNOWN;
    bool pressed = false;
    bool repeat = false;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    Button button = Button::NONE;
    float x = 0.0F;
    float y = 0.0F;
    float dx = 0.0F;
    float dy = 0.0F;
    int steps_x = 0;
    int steps_y = 0;
    float factor = 1.0F;
    int finger = -1;
    bool cancelled = false;
    bool emulated = false;
    int width = 0;
    int height = 0;

    // Wheel notches of one event beyond which no zoom goes any further.
    static constexpr int MOST_WHEEL_NOTCHES = 100;
    // The vertical wheel steps, bounded so that a flood of notches costs no more than a full zoom.
    int bounded_steps_y() const { return std::clamp(steps_y, -MOST_WHEEL_NOTCHES, MOST_WHEEL_NOTCHES); }
};

}  // namespace foldwick
