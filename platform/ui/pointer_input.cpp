/*
 * Translates one window event into at most two pointer events, leaving positions in the window's
 * coordinates. Helpers map the buttons and wheel axes, and the touch mark is set on the results in
 * one place at the end.
 */
#include "platform/ui/pointer_input.h"

#include <cstdlib>

namespace foldwick::ui {

std::vector<PointerEvent> PointerInput::from(const InputEvent& event) {
    std::vector<PointerEvent> events;
    const Vec2 position{event.x, event.y};
    switch (event.type) {
        case InputEvent::Type::MOUSE_BUTTON: {
            const PointerButton button = button_of(event.button);
            // A button with no counterpart gives no event, which keeps NONE for motion.
            if (button == PointerButton::NONE) break;
            events.push_back(event.pressed ? PointerEvent::press(position, button)
                                           : PointerEvent::release(position, button));
            break;
        }
        case InputEvent::Type::MOUSE_WHEEL:
            // Each axis adds its own event, vertical first: steps_y -2 with steps_x 1 gives
            // WHEEL_DOWN with 2 steps, then WHEEL_RIGHT with 1.
            add_wheel(events, position, event.steps_y, PointerButton::WHEEL_UP, PointerButton::WHEEL_DOWN);
            add_wheel(events, position, event.steps_x, PointerButton::WHEEL_RIGHT, PointerButton::WHEEL_LEFT);
            break;
        case InputEvent::Type::MOUSE_MOTION:
            events.push_back(PointerEvent::motion(position));
            break;
        default:
            break;
    }
    for (PointerEvent& pointer : events) pointer.is_from_touch = event.emulated;
    return events;
}

PointerButton PointerInput::button_of(InputEvent::Button button) {
    switch (button) {
        case InputEvent::Button::LEFT:
            return PointerButton::LEFT;
        case InputEvent::Button::MIDDLE:
            return PointerButton::MIDDLE;
        case InputEvent::Button::RIGHT:
            return PointerButton::RIGHT;
        default:
            return PointerButton::NONE;
    }
}

void PointerInput::add_wheel(std::vector<PointerEvent>& events, Vec2 position, int steps,
                             PointerButton positive, PointerButton negative) {
    if (steps == 0) return;
    // The sign only picks the button; the step count stays positive.
    events.push_back(
        PointerEvent::wheel(position, steps > 0 ? positive : negative, static_cast<float>(std::abs(steps))));
}

}  // namespace foldwick::ui
