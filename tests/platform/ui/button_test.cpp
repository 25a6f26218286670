/*
 * Drives buttons with pointer events sent through a Root and checks what they emit and how they
 * look. The fixture records every press and toggle with the button's index, so a test can compare
 * the full history and not just the final state. Groups, disabled buttons and buttons destroyed
 * from inside their own callbacks are covered as well. The button pointers belong to controls
 * owned by the tree, so they must not be followed once a destroyed button has been deleted.
 */
#include "platform/ui/button.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/button_group.h"
#include "platform/ui/root.h"
#include "platform/ui/row.h"
#include "tests/platform/ui/ui_test_support.h"

namespace foldwick::ui {
namespace {

// Three 50 x 40 buttons side by side in a 200 x 100 root, with what they emitted.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.set_viewport({200, 100});
        for (int index = 0; index < 3; ++index) {
            Button& button = root.content().make<Button>();
            // The second argument gives edges, not a size: left, top, right, bottom. Button 1 runs
            // from x 50 to 100.
            button.place({},
                         {50.0f * static_cast<float>(index), 0, 50.0f * static_cast<float>(index + 1), 40});
            // The index is copied, since the loop variable is gone by the time a click arrives.
            button.pressed.connect([this, index] { presses.push_back(index); });
            button.toggled.connect([this, index](bool on) { toggles.push_back({index, on}); });
            buttons.push_back(&button);
        }
    }

    // A left click in the middle of button `index`.
    void click(int index) {
        // Buttons 0, 1 and 2 are hit at x 25, 75 and 125.
        const Vec2 at{50.0f * static_cast<float>(index) + 25.0f, 20.0f};
        // Both halves are needed, because a button acts on the release.
        root.handle(PointerEvent::press(at));
        root.handle(PointerEvent::release(at));
    }

    // Comparable, so whole histories can be checked against an expected vector.
    struct Toggle {
        int button;
        bool is_on;
        bool operator==(const Toggle&) const = default;
    };

    Root root;
    std::vector<Button*> buttons;
    std::vector<int> presses;
    std::vector<Toggle> toggles;
};

TEST_F(ButtonTest, ActsOnReleaseOverItselfOnly) {
    click(0);
    EXPECT_EQ(presses, (std::vector<int>{0}));
    root.handle(PointerEvent::press({25, 20}));
    // The pointer moves to x 125, over button 2, while button 0 is still held.
    root.handle(PointerEvent::motion({125, 20}));
    root.handle(PointerEvent::release({125, 20}));
    EXPECT_EQ(presses, (std::vector<int>{0})) << "released over another button: neither acts";
    root.handle(PointerEvent::press({25, 20}, PointerButton::RIGHT));
    root.handle(PointerEvent::release({25, 20}, PointerButton::RIGHT));
    EXPECT_EQ(presses, (std::vector<int>{0})) << "only the left button presses a button";
}

TEST_F(ButtonTest, LooksPressedWhileHeldOverIt) {
    root.handle(PointerEvent::motion({25, 20}));
    root.handle(PointerEvent::press({25, 20}));
    EXPECT_EQ(buttons[0]->state(), Button::State::HOVER_PRESSED);
    // The press stays with button 0 even though the pointer has left it. Button 2 therefore shows
    // hover only after the release on the last step.
    root.handle(PointerEvent::motion({125, 20}));
    EXPECT_EQ(buttons[0]->state(), Button::State::NORMAL) << "held, but the pointer left it";
    EXPECT_EQ(buttons[2]->state(), Button::State::NORMAL) << "no other button lights up while one is held";
    root.handle(PointerEvent::release({125, 20}));
    EXPECT_EQ(buttons[2]->state(), Button::State::HOVER);
}

TEST_F(ButtonTest, ToggleFlipsOnEveryPress) {
    buttons[0]->set_toggle(true);
    click(0);
    click(0);
    // The first click turns it on and the second off, and each one also counts as a press.
    EXPECT_EQ(toggles, (std::vector<Toggle>{{0, true}, {0, false}}));
    EXPECT_EQ(presses, (std::vector<int>{0, 0}));
    EXPECT_FALSE(buttons[0]->is_pressed());
}

TEST_F(ButtonTest, GroupKeepsOnePressed) {
    auto group = std::make_shared<ButtonGroup>();
    for (Button* button : buttons) {
        button->set_toggle(true);
        button->set_group(group);
    }
    // Sets the starting state from code. As this records no toggle, the list checked at the end
    // holds user clicks alone.
    buttons[0]->set_pressed(true);
    EXPECT_TRUE(toggles.empty()) << "set_pressed emits nothing";
    // Clicking button 2 releases button 0, yet only button 2's change is recorded as a toggle.
    click(2);
    EXPECT_EQ(group->pressed_button(), buttons[2]);
    EXPECT_FALSE(buttons[0]->is_pressed());
    // A second click on the pressed button changes no state: presses gains an entry while toggles
    // does not.
    click(2);
    EXPECT_TRUE(buttons[2]->is_pressed()) << "pressing the pressed one of a group keeps it pressed";
    EXPECT_EQ(toggles, (std::vector<Toggle>{{2, true}})) << "toggled only when its state changed";
    EXPECT_EQ(presses, (std::vector<int>{2, 2}));
    // Setting the state from code obeys the group as well, so button 2 is released.
    buttons[1]->set_pressed(true);
    EXPECT_EQ(group->pressed_button(), buttons[1]);
    EXPECT_FALSE(buttons[2]->is_pressed());
}

TEST_F(ButtonTest, DeletedButtonLeavesItsGroup) {
    auto group = std::make_shared<ButtonGroup>();
    for (Button* button : buttons) {
        button->set_toggle(true);
        button->set_group(group);
    }
    buttons[1]->destroy();
    // Deletion may wait after destroy(), so the group is read after a layout pass. The remaining
    // buttons keep the order in which they joined.
    root.layout();
    EXPECT_EQ(group->buttons(), (std::vector<Button*>{buttons[0], buttons[2]}));
}

TEST_F(ButtonTest, DisabledButtonReportsEveryPressButNeverActs) {
    std::vector<PointerButton> reported;
    buttons[1]->pointer_pressed.connect([&](PointerButton button) { reported.push_back(button); });
    buttons[1]->set_disabled(true);
    EXPECT_EQ(buttons[1]->state(), Button::State::DISABLED);
    const Vec2 at{75, 20};
    for (const PointerEvent& event :
         {PointerEvent::press(at), PointerEvent::release(at), PointerEvent::press(at, PointerButton::RIGHT),
          PointerEvent::wheel(at, PointerButton::WHEEL_UP),
          PointerEvent::wheel(at, PointerButton::WHEEL_DOWN, 2.0f)}) {
        EXPECT_TRUE(root.handle(event)) << "a disabled button still keeps pointer events from the game";
    }
    // Five events give four reports, since the release is swallowed without one. The two wheel
    // directions arrive as buttons of their own.
    EXPECT_EQ(reported, (std::vector<PointerButton>{PointerButton::LEFT, PointerButton::RIGHT,
                                                    PointerButton::WHEEL_UP, PointerButton::WHEEL_DOWN}));
    EXPECT_TRUE(presses.empty());
}

TEST_F(ButtonTest, MayDestroyItselfInItsOwnCallback) {
    // Joins the recording callback from SetUp() on the same signal, so the press is still recorded
    // although the button is destroyed while emitting.
    buttons[0]->pressed.connect([this] { buttons[0]->destroy(); });
    click(0);
    EXPECT_EQ(presses, (std::vector<int>{0}));
    EXPECT_EQ(root.content().children().size(), 2u);
    // Goes by coordinates and does not touch buttons[0], which now points at a deleted button.
    click(0);
    EXPECT_EQ(presses, (std::vector<int>{0})) << "the place where it was is empty now";
}

TEST_F(ButtonTest, ToggleThatDestroysItsRowInToggledStillFinishes) {
    Row& row = root.content().make<Row>();
    // The row covers y 50 to 100, below the three buttons that end at 40, so a click at (10, 70)
    // reaches the inner button alone.
    row.place({}, {0, 50, 200, 100});
    Button& inner = row.make<Button>("x");
    inner.set_min_size({50, 40});
    inner.set_toggle(true);
    int later = 0;
    // Toggled is emitted before pressed, so the row and the button in it are marked for deletion
    // halfway through handling the release.
    inner.toggled.connect([&row](bool) { row.destroy(); });
    inner.pressed.connect([&later] { ++later; });
    root.handle(PointerEvent::press({10, 70}));
    root.handle(PointerEvent::release({10, 70}));
    EXPECT_EQ(later, 1) << "deletion waits, so the press after the toggle still arrives";
    // The row is gone once the release has been handled, leaving the fixture's three buttons. From
    // here on, neither row nor inner may be used.
    EXPECT_EQ(root.content().children().size(), 3u);
}

}  // namespace
}  // namespace foldwick::ui
