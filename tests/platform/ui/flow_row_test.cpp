/*
 * Checks how a flow row breaks its children into lines and how its height follows from the width
 * it is given. The row sits in a column above a marker control, `below`, so a change in its height
 * shows as a move of the marker. Each test builds the fixture from a list of minimum sizes, lays
 * out the root and compares rects by hand-worked numbers.
 */
#include "platform/ui/flow_row.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/column.h"
#include "platform/ui/root.h"
#include "tests/platform/ui/ui_test_support.h"

namespace foldwick::ui {
namespace {

// A flow row 100 units wide with gaps of 10 and 5, at the top of a column.
struct FlowFixture {
    explicit FlowFixture(const std::vector<Vec2>& minimums) {
        root.set_viewport({100, 300});
        column.fill_parent();
        // 10 between neighbours on a line, 5 between one line and the next.
        flow.set_separation(10, 5);
        for (Vec2 minimum : minimums) {
            Control& child = flow.make<Control>();
            child.set_min_size(minimum);
            children.push_back(&child);
        }
        below.set_min_size({10, 10});
    }

    // The order of these members matters: each initialiser uses the one before it, and `below` is
    // made after `flow` so that the column places it beneath.
    Root root;
    Column& column = root.content().make<Column>(0.0f);
    FlowRow& flow = column.make<FlowRow>();
    Control& below = column.make<Control>();
    std::vector<Control*> children;
};

TEST(FlowRowTest, BreaksBeforeTheChildThatPassesTheEdge) {
    FlowFixture fixture({{30, 10}, {30, 20}, {30, 10}, {30, 8}, {100, 4}});
    fixture.root.layout();
    // Two children take 30 + 10 + 30 = 70; a third would end at 110, past 100, so it opens a line
    // at 20 + 5 = 25. Children stretch to their line's height, which is why the 8-high one comes
    // out 10 high. The last fits its line exactly, at 25 + 10 + 5 = 40.
    const std::vector<FloatRect> expected = {
        {0, 0, 30, 20}, {40, 0, 30, 20}, {0, 25, 30, 10}, {40, 25, 30, 10}, {0, 40, 100, 4}};
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(fixture.children[index]->rect(), expected[index]) << "child " << index;
    }
}

TEST(FlowRowTest, HeightFollowsTheWidthGivenAndPushesWhatComesBelow) {
    FlowFixture fixture({{30, 10}, {30, 10}, {30, 10}, {30, 10}});
    fixture.root.layout();
    // The minimum width is that of the widest child, 30, and not the 70 of a line, so the row can
    // still be made narrower.
    EXPECT_EQ(fixture.flow.combined_min_size(), (Vec2{30, 25})) << "two lines of 10 and a gap of 5";
    EXPECT_EQ(fixture.below.rect().y, 25.0f);
    // Four children need 4 * 30 + 3 * 10 = 150, which fits in 200.
    fixture.root.set_viewport({200, 300});
    fixture.root.layout();
    EXPECT_EQ(fixture.flow.combined_min_size(), (Vec2{30, 10})) << "one line once there is room";
    EXPECT_EQ(fixture.below.rect().y, 10.0f);
}

TEST(FlowRowTest, ExpandingChildrenFillTheirLineAndOtherLinesFollowTheAlignment) {
    FlowFixture fixture({{30, 10}, {30, 10}, {30, 10}, {20, 10}});
    fixture.children[1]->set_horizontal({true});
    fixture.flow.set_alignment(Align::CENTRE);
    fixture.root.layout();
    EXPECT_EQ(fixture.children[1]->rect(), (FloatRect{40, 0, 60, 10}))
        << "the expanding child takes the line's 30 left";
    // The line is 30 + 10 + 20 = 60 wide, so it starts at (100 - 60) / 2 = 20. The first line has
    // no room left to align once its child has expanded.
    EXPECT_EQ(fixture.children[2]->rect(), (FloatRect{20, 15, 30, 10}))
        << "the second line, 60 wide, centred";
    EXPECT_EQ(fixture.children[3]->rect(), (FloatRect{60, 15, 20, 10}));
}

TEST(FlowRowTest, AChildWiderThanTheRowGetsALineOfItsOwn) {
    FlowFixture fixture({{150, 10}, {30, 10}});
    fixture.root.layout();
    // A child is not squeezed below its minimum, even where it passes the row's edge; the next one
    // would end at 190 and goes to the line at 10 + 5 = 15.
    EXPECT_EQ(fixture.children[0]->rect(), (FloatRect{0, 0, 150, 10}));
    EXPECT_EQ(fixture.children[1]->rect(), (FloatRect{0, 15, 30, 10}));
    EXPECT_EQ(fixture.flow.combined_min_size().x, 150.0f) << "its minimum width is the widest child's";
}

}  // namespace
}  // namespace foldwick::ui
