/*
 * Checks the translation of the platform's input events into the pointer events the interface
 * handles. One input may become one event, several or none: a wheel event moving on both axes
 * splits in two, and a touch yields nothing. Each case lists the events expected in order, and the
 * loop compares them field by field.
 */
#include "platform/ui/pointer_input.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/ui/ui_test_support.h"

namespace foldwick::ui {
namespace {

// Puts the pointer at (30, 40) and leaves the button, pressed state and wheel steps at their
// defaults for the caller to fill in.
InputEvent mouse(InputEvent::Type type, bool is_emulated = false) {
    InputEvent event;
    event.type = type;
    event.x = 30;
    event.y = 40;
    event.emulated = is_emulated;
    return event;
}

TEST(PointerInputTest, MouseEventsBecomePointerEvents) {
    InputEvent press = mouse(InputEvent::Type::MOUSE_BUTTON);
    press.button = InputEvent::Button::RIGHT;
    press.pressed = true;
    InputEvent release = press;
    release.pressed = false;
    // Has to replace the RIGHT copied from `press`, as the expected release names no button and
    // stands for the left one.
    release.button = InputEvent::Button::LEFT;
    InputEvent wheel = mouse(InputEvent::Type::MOUSE_WHEEL, true);
    // The sign turns into a direction and the size into a positive count: -2 becomes WHEEL_DOWN
    // with 2 steps, and 1 sideways becomes WHEEL_RIGHT with 1. The vertical event comes first.
    wheel.steps_y = -2;
    wheel.steps_x = 1;
    struct Case {
        std::string name;
        InputEvent input;
        std::vector<PointerEvent> expected;
    };
    const Case cases[] = {
        {"press", press, {PointerEvent::press({30, 40}, PointerButton::RIGHT)}},
        {"release", release, {PointerEvent::release({30, 40})}},
        {"motion", mouse(InputEvent::Type::MOUSE_MOTION), {PointerEvent::motion({30, 40})}},
        {"wheel down two and right one",
         wheel,
         {PointerEvent::wheel({30, 40}, PointerButton::WHEEL_DOWN, 2.0f),
          PointerEvent::wheel({30, 40}, PointerButton::WHEEL_RIGHT, 1.0f)}},
        {"touch left to the game", mouse(InputEvent::Type::TOUCH_PRESS), {}},
    };
    for (const Case& translation : cases) {
        const std::vector<PointerEvent> got = PointerInput::from(translation.input);
        // Fatal, since the loop below indexes the expected events by the position in `got`.
        ASSERT_EQ(got.size(), translation.expected.size()) << "case " << translation.name;
        for (std::size_t index = 0; index < got.size(); ++index) {
            EXPECT_EQ(got[index].kind, translation.expected[index].kind) << "case " << translation.name;
            EXPECT_EQ(got[index].button, translation.expected[index].button) << "case " << translation.name;
            EXPECT_EQ(got[index].position, translation.expected[index].position)
                << "case " << translation.name;
            EXPECT_EQ(got[index].steps, translation.expected[index].steps) << "case " << translation.name;
            // Compared with the input rather than the expected event, so the cases need not set
            // it; the wheel case is the one that carries true.
            EXPECT_EQ(got[index].is_from_touch, translation.input.emulated) << "case " << translation.name;
        }
    }
}

}  // namespace
}  // namespace foldwick::ui
