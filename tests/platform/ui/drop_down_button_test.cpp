/*
 * Drives a drop-down button through its root with pointer events, as a user would, and watches the
 * list it opens. A click on the button opens a PopupList as the root's pop-up; a click on an item
 * selects it, emits item_selected and closes the list, while a press elsewhere just closes it. The
 * fixture collects the emitted indices in `chosen`, so a test can tell a choice made in the list
 * from a silent select.
 */
#include "platform/ui/drop_down_button.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/popup_list.h"
#include "platform/ui/root.h"
#include "tests/platform/ui/ui_font.h"
#include "tests/platform/ui/ui_test_support.h"

namespace foldwick::ui {
namespace {

// A drop-down button of three items at (20, 20) in a 300 x 300 root with the game's font.
class DropDownButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test
        // measures or lays out text without a font.
        ASSERT_NE(test::game_font(), nullptr) << "assets/fonts did not load (run from the project folder)";
        root.set_viewport({300, 300});
        root.content().set_theme(test::font_theme(20.0f));
        // The edges make a button 120 x 40, from (20, 20) to (140, 60); the clicks at (50, 40)
        // land inside it.
        button.place({}, {20, 20, 140, 60});
        for (const char* item : {"Nízká", "Střední", "Vysoká"}) button.add_item(item);
        button.item_selected.connect([this](int index) { chosen.push_back(index); });
    }

    void click(Vec2 at) {
        root.handle(PointerEvent::press(at));
        root.handle(PointerEvent::release(at));
    }

    // The open list, or null.
    PopupList* list() {
        // Lays out first so that a list just opened has its place, then climbs from the hovered
        // control to the PopupList around it. The pointer must already have been moved over the
        // list, or the result is null even while it is open.
        root.layout();
        for (Control* control = root.hovered(); control != nullptr; control = control->parent()) {
            if (auto* found = dynamic_cast<PopupList*>(control)) return found;
        }
        return nullptr;
    }

    // Must stay above `button`, whose initialiser makes the control in this root's content; the
    // root's tree owns the button and the fixture keeps a reference.
    Root root;
    DropDownButton& button = root.content().make<DropDownButton>();
    std::vector<int> chosen;
};

TEST_F(DropDownButtonTest, ShowsTheFirstItemUntilAnotherIsChosen) {
    EXPECT_EQ(button.selected(), 0);
    EXPECT_EQ(button.text(), "Nízká");
    button.select(2);
    EXPECT_EQ(button.text(), "Vysoká");
    EXPECT_TRUE(chosen.empty()) << "select emits nothing";
}

TEST_F(DropDownButtonTest, ChoosingInTheListSelectsAndCloses) {
    click({50, 40});
    ASSERT_TRUE(button.is_open());
    // Five units under the button's bottom edge at 60, which puts the pointer on the list for
    // list() to find.
    root.handle(PointerEvent::motion({50, 65}));
    PopupList* open = list();
    ASSERT_NE(open, nullptr) << "the pointer below the button is over the list";
    EXPECT_EQ(open->rect().y, 60.0f) << "the list opens below the button";
    EXPECT_GE(open->rect().w, 120.0f) << "and at least as wide";
    const FloatRect second = open->item_rect(1);
    // The item's rect is in the same units as pointer positions, so a point 5 in from its left and
    // halfway down can be sent as it is.
    const Vec2 at{second.x + 5.0f, second.y + second.h * 0.5f};
    root.handle(PointerEvent::motion(at));
    EXPECT_EQ(open->hovered_item(), 1);
    click(at);
    EXPECT_EQ(chosen, (std::vector<int>{1}));
    EXPECT_EQ(button.text(), "Střední");
    EXPECT_FALSE(button.is_open());
    EXPECT_FALSE(root.has_popup());
}

TEST_F(DropDownButtonTest, PressOutsideClosesWithoutChoosing) {
    click({50, 40});
    ASSERT_TRUE(root.has_popup());
    EXPECT_TRUE(root.handle(PointerEvent::press({290, 290})));
    root.handle(PointerEvent::release({290, 290}));
    EXPECT_FALSE(root.has_popup());
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(button.selected(), 0);
}

TEST_F(DropDownButtonTest, OpensAboveWhenThereIsNoRoomBelow) {
    // The button now spans 260..300 and touches the bottom of the 300-high root, so the list has
    // to end at the button's top, at y 260.
    button.place({}, {20, 260, 140, 300});
    root.layout();
    click({50, 280});
    root.handle(PointerEvent::motion({50, 250}));
    PopupList* open = list();
    ASSERT_NE(open, nullptr);
    EXPECT_FLOAT_EQ(open->rect().y + open->rect().h, 260.0f);
}

}  // namespace
}  // namespace foldwick::ui
