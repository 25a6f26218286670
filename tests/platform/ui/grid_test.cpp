/*
 * Checks the sizes and places a two-column grid gives its children. Cells are filled row by row; a
 * column is as wide as its widest child and a row as high as its highest, with expanding ones
 * sharing out the room that is left. The fixture keeps the children in the order they were made,
 * so an index in a test also tells the cell, as long as no child is hidden.
 */
#include "platform/ui/grid.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/root.h"
#include "tests/platform/ui/ui_test_support.h"

namespace foldwick::ui {
namespace {

// A grid of two columns, 4 units between columns and 2 between rows, holding
// children of the given minimum sizes, in a root of `area`.
struct GridFixture {
    explicit GridFixture(const std::vector<Vec2>& minimums, Vec2 area = {200, 100}) {
        root.set_viewport(area);
        grid.set_separation(4, 2);
        for (Vec2 minimum : minimums) {
            Control& child = grid.make<Control>();
            child.set_min_size(minimum);
            children.push_back(&child);
        }
    }

    Root root;
    // Without fill_parent the grid here comes out at its minimum size; a test that needs spare
    // room to share asks for it itself.
    Grid& grid = root.content().make<Grid>(2);
    std::vector<Control*> children;
};

TEST(GridTest, ColumnsTakeTheirWidestChildAndRowsTheirHighest) {
    // Five children leave the last row half empty, which is allowed. Column 0 is max(10, 20, 7) =
    // 20 wide and column 1 max(30, 5) = 30.
    GridFixture fixture({{10, 10}, {30, 5}, {20, 20}, {5, 5}, {7, 7}});
    fixture.root.layout();
    EXPECT_EQ(fixture.grid.combined_min_size(), (Vec2{54, 41}))
        << "columns 20 + 4 + 30, rows 10 + 2 + 20 + 2 + 7";
    const std::vector<FloatRect> expected = {
        {0, 0, 20, 10}, {24, 0, 30, 10}, {0, 12, 20, 20}, {24, 12, 30, 20}, {0, 34, 20, 7}};
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(fixture.children[index]->rect(), expected[index]) << "child " << index;
    }
}

TEST(GridTest, ExpandingColumnsAndRowsShareTheRoomLeft) {
    GridFixture fixture({{10, 10}, {30, 10}, {20, 20}, {5, 5}});
    fixture.grid.fill_parent();
    // One expanding child makes its whole column or row expand: child 3 has no flags set, yet gets
    // 176 x 88 because it shares column 1 and row 1.
    fixture.children[1]->set_horizontal({true});
    fixture.children[2]->set_vertical({true});
    fixture.root.layout();
    // 200 wide: column 0 keeps 20, column 1 gets 200 - 20 - 4 = 176; 100 high: row 1 gets 100 - 10 - 2 = 88.
    EXPECT_EQ(fixture.children[1]->rect(), (FloatRect{24, 0, 176, 10}));
    EXPECT_EQ(fixture.children[2]->rect(), (FloatRect{0, 12, 20, 88}));
    EXPECT_EQ(fixture.children[3]->rect(), (FloatRect{24, 12, 176, 88}));
}

TEST(GridTest, ChildrenSitInTheirCellsByTheirFlags) {
    GridFixture fixture({{40, 40}, {10, 10}});
    fixture.children[1]->set_horizontal({false, Align::CENTRE});
    fixture.children[1]->set_vertical({false, Align::END});
    fixture.root.layout();
    // The cell starts at 40 + 4 = 44 and is just as wide as the child, so centring moves nothing;
    // END puts the top at 40 - 10 = 30.
    EXPECT_EQ(fixture.children[1]->rect(), (FloatRect{44, 30, 10, 10}))
        << "a 10-unit cell of a 40-unit row, at its end";
}

TEST(GridTest, HiddenChildrenLeaveNoCell) {
    GridFixture fixture({{10, 10}, {30, 10}, {20, 20}});
    fixture.children[0]->set_visible(false);
    fixture.root.layout();
    // Child 1 moves up into the first cell and child 2 follows it in the same row, whose height of
    // 20 stretches child 1.
    EXPECT_EQ(fixture.children[1]->rect(), (FloatRect{0, 0, 30, 20}));
    EXPECT_EQ(fixture.children[2]->rect(), (FloatRect{34, 0, 20, 20}));
}

}  // namespace
}  // namespace foldwick::ui
