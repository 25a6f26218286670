/*
 * Checks the size a label asks for and how it breaks its text, with the expected numbers taken
 * from the same font and size rather than written out. The label stands in a column above a
 * marker, so the marker's y shows whether the column used the label's final height. Wrapping needs
 * a second look at the layout, as the height depends on the width the column grants; the tests
 * therefore lay out first and read the lines and sizes afterwards.
 */
#include "platform/ui/label.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text/font.h"
#include "platform/ui/button.h"
#include "platform/ui/column.h"
#include "platform/ui/flat_style_box.h"
#include "platform/ui/root.h"
#include "tests/platform/ui/ui_font.h"
#include "tests/platform/ui/ui_test_support.h"

namespace foldwick::ui {
namespace {

// Long enough to need several lines at 300 units, and with letters that take more than one byte in
// UTF-8, so a break by bytes would show.
const std::string PARAGRAPH =
    "Z líhně vycházejí postavičky a slepě kráčí vpřed. Přiděluj jim dovednosti tak, aby jich do východu "
    "došlo "
    "aspoň tolik, kolik mise žádá.";

// A root 400 x 600 with the game's font at size 20, holding a column of `width` units
// with a label and a 10-unit marker beneath it.
class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fatal, because font() dereferences this pointer in nearly every test.
        ASSERT_NE(test::game_font(), nullptr) << "assets/fonts did not load (run from the project folder)";
        root.set_viewport({400, 600});
        root.content().set_theme(test::font_theme(20.0f));
        // Narrower than the 400-wide root, so wrapping at the root's width instead of the column's
        // would be noticed.
        column.place({}, {0, 0, 300, 600});
        marker.set_min_size({10, 10});
    }

    const Font& font() const { return *test::game_font(); }
    // The default of 20 must match the size SetUp gives the theme.
    float line_height(float size = 20.0f) const { return font().line_metrics(size).line_height; }

    // Declared first because the references below are set up from it in this order; the marker is
    // made last and so lies beneath the label.
    Root root;
    Column& column = root.content().make<Column>(0.0f);
    Label& label = column.make<Label>();
    Control& marker = column.make<Control>();
};

TEST_F(LabelTest, PlainTextIsAsWideAsItsWidestLineAndALineHighPerLine) {
    label.set_text("Ahoj světe\nDruhý, delší řádek");
    root.layout();
    // The second line is the wider one, so a label that measured its first line alone would fail
    // here.
    EXPECT_FLOAT_EQ(label.combined_min_size().x, font().measure("Druhý, delší řádek", 20.0f));
    EXPECT_FLOAT_EQ(label.combined_min_size().y, 2.0f * line_height());
}

TEST_F(LabelTest, WrappedTextBreaksAtTheWidthGivenAndPushesWhatFollows) {
    label.set_text(PARAGRAPH);
    label.set_wrap(true);
    root.layout();
    // Wrapped by the font directly at the column's width, to compare with what the label worked
    // out for itself.
    const std::vector<TextLine> expected = font().wrap(PARAGRAPH, 20.0f, 300.0f);
    ASSERT_GT(expected.size(), 1u) << "the paragraph should need several lines at 300 units";
    ASSERT_EQ(label.lines().size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(label.lines()[index].text, expected[index].text) << "line " << index;
        EXPECT_LE(label.lines()[index].width, 300.0f) << "line " << index;
    }
    EXPECT_FLOAT_EQ(label.combined_min_size().y, line_height() * static_cast<float>(expected.size()));
    // The column has no gap, so the marker starts exactly where the label ends.
    EXPECT_FLOAT_EQ(marker.rect().y, label.combined_min_size().y)
        << "the column settled on the wrapped height";
    EXPECT_EQ(label.combined_min_size().x, 0.0f) << "a wrapping label asks for no width of its own";
}

TEST_F(LabelTest, WrappedTextFollowsANarrowerColumn) {
    label.set_text(PARAGRAPH);
    label.set_wrap(true);
    root.layout();
    const float wide_height = label.rect().h;
    // Halving the width has to wrap the text afresh; lines kept from the first layout would leave
    // the height as it was.
    column.place({}, {0, 0, 150, 600});
    root.layout();
    EXPECT_EQ(label.lines().size(), font().wrap(PARAGRAPH, 20.0f, 150.0f).size());
    EXPECT_GT(label.rect().h, wide_height);
    EXPECT_FLOAT_EQ(marker.rect().y, label.rect().h);
}

TEST_F(LabelTest, ClippedTextAsksForNoWidth) {
    label.set_text("1 · Stavitel a ještě mnohem delší popisek");
    label.set_clip(true);
    root.layout();
    // Clipping gives up the width but not the height, which stays at one line.
    EXPECT_EQ(label.combined_min_size(), (Vec2{0, line_height()}));
}

TEST_F(LabelTest, OwnSizeOverridesTheLook) {
    label.set_text("Pauza");
    label.set_font_size(34.0f);
    root.layout();
    EXPECT_FLOAT_EQ(label.combined_min_size().x, font().measure("Pauza", 34.0f));
    EXPECT_FLOAT_EQ(label.combined_min_size().y, line_height(34.0f));
}

TEST_F(LabelTest, ButtonIsItsTextPlusItsBoxMargins) {
    auto tile = std::make_shared<FlatStyleBox>();
    // Six units on each edge add 12 to the width and 12 to the height.
    tile->set_content_margins(Edges::all(6.0f));
    auto theme = test::font_theme(20.0f);
    theme->set_style("Button", "normal", tile);
    // The Button size of 22 goes before the general 20, so both the width and the line height are
    // worked out at 22.
    theme->set_font_size("Button", 22.0f);
    root.content().set_theme(theme);
    Button& button = column.make<Button>("Odpálit vše");
    root.layout();
    EXPECT_FLOAT_EQ(button.combined_min_size().x, font().measure("Odpálit vše", 22.0f) + 12.0f);
    EXPECT_FLOAT_EQ(button.combined_min_size().y, line_height(22.0f) + 12.0f);
}

}  // namespace
}  // namespace foldwick::ui
