/*
 * Checks how a tree of controls is placed, styled and taken apart. The placement tests set
 * anchors, offsets, minimum sizes or container boxes, run a layout on a Root and compare the
 * resulting rects in the root's units. The look tests hang shared themes at different depths of
 * the tree and ask labels and a panel which colour or size they end up with. The lifetime tests
 * work on a bare Control without a Root, so they call flush_destroyed themselves to carry out the
 * deletions that destroy has asked for.
 */
#include "platform/ui/control.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/centre_box.h"
#include "platform/ui/label.h"
#include "platform/ui/margin_box.h"
#include "platform/ui/panel.h"
#include "platform/ui/root.h"
#include "platform/ui/theme.h"
#include "tests/platform/ui/ui_test_support.h"

namespace foldwick::ui {
namespace {

// A child placed by anchors and offsets in a 200 x 100 root, with its minimum size and growth.
struct AnchorCase {
    std::string name;
    // Fractions of the parent's size for the left, top, right and bottom edges; zeros tie an edge
    // to the parent's left or top, ones to its right or bottom.
    Edges anchors;
    // Units added to the anchored edges. Right and bottom are edge positions, not sizes: with zero
    // anchors {10, 20, 60, 50} gives a rect 50 wide and 30 high.
    Edges offsets;
    Vec2 min;
    // Which side gives way when the minimum is larger than the span between the edges; one value
    // serves both axes.
    Control::Grow grow;
    FloatRect expected;
};

// The case's name stands for it in test names and messages.
void PrintTo(const AnchorCase& anchor, std::ostream* out) { *out << anchor.name; }

class AnchorTest : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorTest, PlacesTheChild) {
    const AnchorCase& anchor = GetParam();
    Root root;
    root.set_viewport({200, 100});
    Control& child = root.content().make<Control>();
    // An edge lies at anchor * parent size + offset. For centred_column the left is 0.5 * 200 - 20
    // = 80 and the right 0.5 * 200 + 20 = 120, so it is 40 wide at any root width.
    child.place(anchor.anchors, anchor.offsets);
    child.set_min_size(anchor.min);
    child.set_grow(anchor.grow, anchor.grow);
    root.layout();
    EXPECT_EQ(child.rect(), anchor.expected) << "case " << anchor.name;
}

// The growth cases start from a span smaller than the minimum. With BEGIN the span 190..200 by
// 90..100 keeps its right and bottom edges and reaches back to (170, 70). With BOTH the empty span
// at (100, 50) widens by 20 to either side and by 10 up and down. The names end up in the test
// names, where GoogleTest accepts letters, digits and underscores and refuses duplicates.
INSTANTIATE_TEST_SUITE_P(
    AnchorsAndOffsets, AnchorTest,
    ::testing::Values(
        AnchorCase{"pinned_top_left", {}, {10, 20, 60, 50}, {}, Control::Grow::END, {10, 20, 50, 30}},
        AnchorCase{
            "full_less_margins", {0, 0, 1, 1}, {14, 10, -14, -6}, {}, Control::Grow::END, {14, 10, 172, 84}},
        AnchorCase{"centred_column",
                   {0.5f, 0, 0.5f, 1},
                   {-20, 10, 20, -10},
                   {},
                   Control::Grow::END,
                   {80, 10, 40, 80}},
        AnchorCase{
            "bottom_bar", {0, 1, 1, 1}, {12, -60, -12, -10}, {}, Control::Grow::END, {12, 40, 176, 50}},
        AnchorCase{
            "minimum_grows_to_the_end", {}, {10, 10, 20, 20}, {30, 30}, Control::Grow::END, {10, 10, 30, 30}},
        AnchorCase{"minimum_grows_to_the_start",
                   {1, 1, 1, 1},
                   {-10, -10, 0, 0},
                   {30, 30},
                   Control::Grow::BEGIN,
                   {170, 70, 30, 30}},
        AnchorCase{"minimum_grows_both_ways",
                   {0.5f, 0.5f, 0.5f, 0.5f},
                   {},
                   {40, 20},
                   Control::Grow::BOTH,
                   {80, 40, 40, 20}}),
    [](const auto& info) { return info.param.name; });

TEST(ControlTest, MarginAndCentreBoxesPlaceTheirChildren) {
    Root root;
    root.set_viewport({200, 100});
    MarginBox& margins = root.content().make<MarginBox>(Edges{10, 5, 20, 15});
    margins.fill_parent();
    CentreBox& centre = margins.make<CentreBox>();
    Control& child = centre.make<Control>();
    child.set_min_size({30, 20});
    root.layout();
    // The child's minimum plus the margins: 30 + 10 + 20 = 60 and 20 + 5 + 15 = 40.
    EXPECT_EQ(margins.combined_min_size(), (Vec2{60, 40}));
    EXPECT_EQ(centre.rect(), (FloatRect{10, 5, 170, 80}));
    // Centred within the box that the margins leave: 10 + (170 - 30) / 2 = 80 and 5 + (80 - 20) /
    // 2 = 35.
    EXPECT_EQ(child.rect(), (FloatRect{80, 35, 30, 20}));
}

TEST(ControlTest, LooksComeFromTheNearestThemeThenFromAll) {
    auto outer = std::make_shared<Theme>();
    outer->set_font_size(Theme::ALL, 20.0f);
    outer->set_font_size("Label", 18.0f);
    outer->set_colour("Label", "font_colour", {1, 0, 0, 1});
    outer->set_colour("Caption", "font_colour", {0, 0, 1, 1});
    auto inner = std::make_shared<Theme>();
    inner->set_colour("Label", "font_colour", {0, 1, 0, 1});
    // Nearer to the inner label than the outer theme's Label size of 18, so the test can tell
    // whether nearness or kind is decided first.
    inner->set_font_size(Theme::ALL, 30.0f);
    Root root;
    root.content().set_theme(outer);
    Panel& panel = root.content().make<Panel>();
    Label& outside = panel.make<Label>("a");
    Control& nested = panel.make<Control>();
    nested.set_theme(inner);
    Label& inside = nested.make<Label>("b");
    EXPECT_EQ(outside.colour(), (Colour{1, 0, 0, 1}));
    EXPECT_EQ(inside.colour(), (Colour{0, 1, 0, 1})) << "the nearer look wins";
    EXPECT_EQ(inside.font_size(), 18.0f) << "the kind's item anywhere up the tree comes before any ALL item";
    EXPECT_EQ(panel.look_font_size(0.0f), 20.0f) << "a panel has no size of its kind: the outer ALL one";
    // The inner theme has no Caption items, so the search passes it by and finds the outer blue;
    // the inner green belongs to the Label kind.
    inside.set_kind("Caption");
    EXPECT_EQ(inside.colour(), (Colour{0, 0, 1, 1})) << "a kind variation reads its own items";
    inside.set_font_size(12.0f);
    EXPECT_EQ(inside.font_size(), 12.0f) << "the label's own size comes first";
}

TEST(ControlTest, LookOwnerStandsInForTheParent) {
    auto theme = std::make_shared<Theme>();
    theme->set_colour("Label", "font_colour", {0, 1, 0, 1});
    Root root;
    Control& owner = root.content().make<Control>();
    owner.set_theme(theme);
    // The theme sits on the owner and not on the root's content, so the green has to come by way
    // of the owner handed to open_popup. The cast holds because the control passed in is a Label.
    Label& popup_text = static_cast<Label&>(root.open_popup(std::make_unique<Label>("x"), owner));
    EXPECT_EQ(popup_text.colour(), (Colour{0, 1, 0, 1}));
}

TEST(ControlTest, DestroyHidesAtOnceAndDeletesOnFlush) {
    Control top;
    Control& first = top.make<Control>();
    Control& second = first.make<Control>();
    top.make<Control>();
    second.destroy();
    EXPECT_FALSE(second.is_visible_in_tree());
    EXPECT_EQ(first.children().size(), 1u) << "still there until flushed";
    // Flushing from the top reaches a grandchild too. From here on `second` refers to a deleted
    // control and must not be touched.
    top.flush_destroyed();
    EXPECT_TRUE(first.children().empty());
    top.destroy_children();
    top.flush_destroyed();
    EXPECT_TRUE(top.children().empty());
}

TEST(ControlTest, ReferencesEmptyWhenTheControlGoes) {
    Control top;
    Control& child = top.make<Control>();
    const ControlRef reference = child.reference();
    EXPECT_EQ(reference.get(), &child);
    // The reference empties at destroy, before the control is deleted, so a holder does not go on
    // using a control that is on its way out.
    child.destroy();
    EXPECT_EQ(reference.get(), nullptr) << "going counts as gone";
    top.flush_destroyed();
    EXPECT_EQ(reference.get(), nullptr);
}

}  // namespace
}  // namespace foldwick::ui
