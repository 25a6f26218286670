/*
 * Checks how rows and columns size and place their children. One table describes boxes in terms of
 * along and across, and the parameterised test builds either a row or a column from it, swapping
 * coordinates for the column. Every test builds a tree under a Root and calls layout() before it
 * reads rectangles or combined minimum sizes. Two further tests cover the minimum size that a box
 * works out from its children.
 */
#include "platform/ui/box.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/column.h"
#include "platform/ui/root.h"
#include "platform/ui/row.h"
#include "tests/platform/ui/ui_test_support.h"

namespace foldwick::ui {
namespace {

// One child of a box: its minimum length along the box and across it, and its flags.
struct Child {
    Vec2 min;
    SizeFlags along;
    SizeFlags across;
    // Last and defaulted, so a case mentions it only when the child is hidden.
    bool is_visible = true;
};

// A row or a column of `children` laid out in `area`, and the rectangles expected of them
// (along the box: x and width; across it: y and height, for a row; swapped for a column).
struct BoxCase {
    std::string name;
    Box::Axis axis;
    // Length along the box first, then the room across it, whichever axis is used.
    Vec2 area;
    // The gap between neighbouring visible children; none is added before the first or after the
    // last.
    float separation;
    Align alignment;
    std::vector<Child> children;
    // One rectangle per child, in the same order, including hidden ones. It must not be longer
    // than the children, because the test uses its index for both.
    std::vector<FloatRect> expected;
};

// The case's name stands for it in test names and messages.
void PrintTo(const BoxCase& box_case, std::ostream* out) { *out << box_case.name; }

// Exchanges the axes, so {50, 25, 70, 10} along and across becomes x 25, y 50, width 10, height
// 70. Applying it twice gives back the original.
FloatRect swapped(FloatRect rect) { return {rect.y, rect.x, rect.h, rect.w}; }

Vec2 swapped(Vec2 size) { return {size.y, size.x}; }

class BoxLayoutTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxLayoutTest, PlacesChildren) {
    const BoxCase& box_case = GetParam();
    const bool is_row = box_case.axis == Box::Axis::HORIZONTAL;
    Root root;
    root.set_viewport(is_row ? box_case.area : swapped(box_case.area));
    Box& box = is_row ? static_cast<Box&>(root.content().make<Row>(box_case.separation))
                      : static_cast<Box&>(root.content().make<Column>(box_case.separation));
    // Makes the box cover the whole viewport, so the case's area is the box's area and expected
    // positions start at 0, 0.
    box.fill_parent();
    box.set_alignment(box_case.alignment);
    std::vector<Control*> children;
    for (const Child& child : box_case.children) {
        Control& control = box.make<Control>();
        // Sizes and flags are both turned for a column. Swapping one without the other would test
        // a different layout from the one the case describes.
        control.set_min_size(is_row ? child.min : swapped(child.min));
        control.set_horizontal(is_row ? child.along : child.across);
        control.set_vertical(is_row ? child.across : child.along);
        control.set_visible(child.is_visible);
        // The box makes the controls and keeps them; these pointers only serve to read the
        // rectangles after layout.
        children.push_back(&control);
    }
    root.layout();
    for (std::size_t index = 0; index < box_case.expected.size(); ++index) {
        const FloatRect expected = is_row ? box_case.expected[index] : swapped(box_case.expected[index]);
        const FloatRect got = children[index]->rect();
        EXPECT_EQ(got, expected) << "case " << box_case.name << ", child " << index << ": got (" << got.x
                                 << ", " << got.y << ", " << got.w << ", " << got.h << ")";
    }
}

// Not expanding along the box still fills across it: fixed children with a minimum height of 10
// come out 40 high in a row 40 high.
const SizeFlags FIXED{};
const SizeFlags EXPAND{true};
// Takes three shares of the room where a plain expanding child takes one.
const SizeFlags EXPAND_THREE{true, Align::FILL, 3.0f};
const SizeFlags CENTRED{false, Align::CENTRE};
const SizeFlags AT_END{false, Align::END};

// In the single-expander case, 200 less 60 of minimums and 10 of gaps leaves 130, so the child
// grows from 20 to 150. Ratios divide the whole room, not the surplus: 1 to 3 of 200 gives 50 and
// 150. A minimum of 120 beats an even share of 100, leaving 80 for the other. The centred group is
// 50 long in 100 and so starts at 25. In the column, 120 less 44 and a gap of 6 leaves 70, and the
// centred child sits (60 - 10) / 2 = 25 across.
INSTANTIATE_TEST_SUITE_P(
    RowsAndColumns, BoxLayoutTest,
    ::testing::Values(
        BoxCase{"fixed children start at the left",
                Box::Axis::HORIZONTAL,
                {200, 40},
                5,
                Align::BEGIN,
                {{{10, 10}, FIXED, FIXED}, {{20, 5}, FIXED, FIXED}, {{30, 8}, FIXED, FIXED}},
                {{0, 0, 10, 40}, {15, 0, 20, 40}, {40, 0, 30, 40}}},
        BoxCase{"one expanding child takes what is left",
                Box::Axis::HORIZONTAL,
                {200, 40},
                5,
                Align::BEGIN,
                {{{10, 10}, FIXED, FIXED}, {{20, 10}, EXPAND, FIXED}, {{30, 10}, FIXED, FIXED}},
                {{0, 0, 10, 40}, {15, 0, 150, 40}, {170, 0, 30, 40}}},
        BoxCase{"stretch ratios share the room",
                Box::Axis::HORIZONTAL,
                {200, 40},
                0,
                Align::BEGIN,
                {{{10, 10}, EXPAND, FIXED}, {{10, 10}, EXPAND_THREE, FIXED}},
                {{0, 0, 50, 40}, {50, 0, 150, 40}}},
        BoxCase{"a share below the minimum keeps the minimum",
                Box::Axis::HORIZONTAL,
                {200, 40},
                0,
                Align::BEGIN,
                {{{120, 10}, EXPAND, FIXED}, {{10, 10}, EXPAND, FIXED}},
                {{0, 0, 120, 40}, {120, 0, 80, 40}}},
        BoxCase{"centred group",
                Box::Axis::HORIZONTAL,
                {100, 40},
                10,
                Align::CENTRE,
                {{{20, 10}, FIXED, FIXED}, {{20, 10}, FIXED, FIXED}},
                {{25, 0, 20, 40}, {55, 0, 20, 40}}},
        BoxCase{"group at the end, children placed across by their flags",
                Box::Axis::HORIZONTAL,
                {100, 40},
                0,
                Align::END,
                {{{20, 10}, FIXED, CENTRED}, {{20, 10}, FIXED, AT_END}},
                {{60, 15, 20, 10}, {80, 30, 20, 10}}},
        BoxCase{"hidden child takes no room and no gap",
                Box::Axis::HORIZONTAL,
                {100, 40},
                5,
                Align::BEGIN,
                {{{10, 10}, FIXED, FIXED}, {{50, 10}, FIXED, FIXED, false}, {{10, 10}, FIXED, FIXED}},
                {{0, 0, 10, 40}, {0, 0, 0, 0}, {15, 0, 10, 40}}},
        BoxCase{"column with an expanding child",
                Box::Axis::VERTICAL,
                {120, 60},
                6,
                Align::BEGIN,
                {{{44, 30}, FIXED, FIXED}, {{10, 10}, EXPAND, CENTRED}},
                {{0, 0, 44, 60}, {50, 25, 70, 10}}}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in these names, so spaces and
        // commas are replaced. Case names must still differ from each other afterwards.
        std::string name = info.param.name;
        for (char& character : name) {
            // The cast matters because std::isalnum is undefined for a negative char.
            if (!std::isalnum(static_cast<unsigned char>(character))) character = '_';
        }
        return name;
    });

TEST(BoxTest, MinimumSizeAddsLengthsAndGapsAndTakesTheWidestAcross) {
    Root root;
    Column& column = root.content().make<Column>(4.0f);
    Row& first = column.make<Row>(10.0f);
    first.make<Control>().set_min_size({30, 12});
    first.make<Control>().set_min_size({50, 20});
    column.make<Control>().set_min_size({100, 8});
    root.layout();
    // Along the row, 30 + 50 plus a gap of 10 makes 90; across it the taller child decides, 20.
    EXPECT_EQ(first.combined_min_size(), (Vec2{90, 20}));
    // The nested row counts with its combined size: the wider of 90 and 100 across, and 20 + 8
    // plus a gap of 4 along.
    EXPECT_EQ(column.combined_min_size(), (Vec2{100, 32}));
}

TEST(BoxTest, OwnMinimumWinsOverContent) {
    Root root;
    Row& row = root.content().make<Row>();
    row.set_min_size({300, 5});
    row.make<Control>().set_min_size({40, 44});
    root.layout();
    // The larger value wins on each axis separately: 300 over 40 in width, but the content's 44
    // over the row's own 5 in height.
    EXPECT_EQ(row.combined_min_size(), (Vec2{300, 44}));
}

}  // namespace
}  // namespace foldwick::ui
