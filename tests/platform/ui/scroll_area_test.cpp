/*
 * Drives a ScrollArea through its Root with wheel, press, motion and release events, then checks
 * the scroll offset and which button acted. The buttons write their index into pressed, where -1
 * stands for none. The offset changes at once, but the column's rectangle is read after another
 * root.layout(), so a test lays out again before it looks at or presses moved content.
 */
#include "platform/ui/scroll_area.h"

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/column.h"
#include "platform/ui/root.h"
#include "tests/platform/ui/ui_test_support.h"

namespace foldwick::ui {
namespace {

// A scroll area 100 x 100 at (0, 20) holding a column of ten 80 x 50 buttons, 10 apart
// (590 high), in a 300 x 200 root.
class ScrollAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.set_viewport({300, 200});
        area.place({}, {0, 20, 100, 120});
        for (int index = 0; index < 10; ++index) {
            Button& button = column.make<Button>();
            button.set_min_size({80, 50});
            button.pressed.connect([this, index] { pressed = index; });
        }
        root.layout();
    }

    Root root;
    // Declaration order matters: the area is made inside root, and the column inside the area.
    ScrollArea& area = root.content().make<ScrollArea>();
    Column& column = area.make<Column>(10.0f);
    int pressed = -1;
};

TEST_F(ScrollAreaTest, ContentIsAsWideAsTheAreaAndScrollsInsideItsHeight) {
    EXPECT_EQ(area.combined_min_size(), (Vec2{80, 0})) << "as wide as the content, no height of its own";
    EXPECT_EQ(column.rect(), (FloatRect{0, 20, 100, 590}));
    EXPECT_EQ(area.max_scroll(), 490.0f);
    area.set_scroll(1000.0f);
    EXPECT_EQ(area.scroll(), 490.0f);
    root.layout();
    EXPECT_EQ(column.rect().y, 20.0f - 490.0f);
}

TEST_F(ScrollAreaTest, WheelStepsScrollByTheStepAndStopAtTheEnds) {
    EXPECT_TRUE(root.handle(PointerEvent::wheel({50, 50}, PointerButton::WHEEL_DOWN, 2.0f)));
    EXPECT_EQ(area.scroll(), 2.0f * ScrollArea::WHEEL_STEP)
        << "over a button inside, the wheel still scrolls";
    // Two steps down and five up would end three steps above the top, so the offset is held at 0.
    root.handle(PointerEvent::wheel({50, 50}, PointerButton::WHEEL_UP, 5.0f));
    EXPECT_EQ(area.scroll(), 0.0f);
}

TEST_F(ScrollAreaTest, DraggingAButtonPastTheThresholdScrollsInsteadOfPressing) {
    root.handle(PointerEvent::press({50, 100}));
    // A move of exactly DRAG_THRESHOLD is still a press; a drag has to exceed it.
    root.handle(PointerEvent::motion({50, 100 - ScrollArea::DRAG_THRESHOLD}));
    EXPECT_EQ(area.scroll(), 0.0f) << "a small move is not a drag";
    root.handle(PointerEvent::motion({50, 40}));
    root.handle(PointerEvent::release({50, 40}));
    EXPECT_EQ(area.scroll(), 60.0f) << "the content follows the pointer from where it was pressed";
    EXPECT_EQ(pressed, -1) << "the button under the press did not act";
    root.layout();
    // 100 - 20 + 60 = 140 down the column. Buttons start 60 apart, so the third covers 120 to 170.
    root.handle(PointerEvent::press({50, 100}));
    root.handle(PointerEvent::motion({50, 103}));
    root.handle(PointerEvent::release({50, 103}));
    EXPECT_EQ(pressed, 2) << "unit 100 of the root is content 140 now: the third button";
}

TEST_F(ScrollAreaTest, ContentOutsideTheAreaTakesNoPointer) {
    // This is 130 down the column, within a button, but the area ends at y 120.
    root.handle(PointerEvent::press({50, 150}));
    root.handle(PointerEvent::release({50, 150}));
    EXPECT_EQ(pressed, -1) << "the second button reaches below the area, where it is cut off";
    EXPECT_FALSE(root.handle(PointerEvent::press({150, 50}))) << "nor beside it";
}

TEST_F(ScrollAreaTest, ShortContentDoesNotScroll) {
    // Counting upwards relies on destroy() leaving the list unchanged for now; if it shrank at
    // once, the loop would skip buttons.
    for (std::size_t index = 1; index < column.children().size(); ++index)
        column.children()[index]->destroy();
    root.layout();
    EXPECT_EQ(area.max_scroll(), 0.0f);
    EXPECT_EQ(column.rect().h, 100.0f) << "content shorter than the area fills it";
    root.handle(PointerEvent::wheel({50, 50}, PointerButton::WHEEL_DOWN));
    EXPECT_EQ(area.scroll(), 0.0f);
}

}  // namespace
}  // namespace foldwick::ui
