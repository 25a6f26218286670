/*
 * Exercises font loading, measuring, fallback between faces, line wrapping and glyph rendering
 * with real font files. Most checks compare results of the font with each other, such as a line's
 * width against a fresh measurement of its text, so they don't depend on exact metrics. The
 * fixture loads one font for the whole suite and shares it between tests, which only read from it.
 * Font paths are relative to the project folder.
 */
#include "platform/text/font.h"

#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/text/utf8.h"

namespace foldwick {
namespace {

const std::string NUNITO = "assets/fonts/Nunito.ttf";
const std::string DEJAVU = "assets/fonts/DejaVuSans.ttf";
const std::string VARIABLE_NUNITO = "tests/fixtures/fonts/nunito-latin-variable.woff2";

// Single spaces and no newlines: the wrap tests join lines with one space and expect this exact
// text back.
const std::string PARAGRAPH =
    "Mimblové vycházejí z líhně jeden po druhém a jdou, kam je nohy nesou. Přiděl jim dovednosti, "
    "ať dojdou do východu: stavitel postaví schody přes propast, horník prorazí skálu šikmo dolů.";

class FontTest : public ::testing::Test {
protected:
    // The font is loaded once because parsing the files for each test would be repeated work. The
    // raw pointer takes over ownership, and TearDownTestSuite deletes it.
    static void SetUpTestSuite() { font = Font::load({NUNITO, DEJAVU}).release(); }
    static void TearDownTestSuite() {
        delete font;
        font = nullptr;
    }
    void SetUp() override {
        // Checked before each test: a fatal failure here stops the body from dereferencing a null
        // font.
        ASSERT_NE(font, nullptr) << "the fonts in assets/fonts did not load (run from the project folder)";
    }

    static Font* font;
};

Font* FontTest::font = nullptr;

// Splits at any whitespace, so the result holds no empty words.
std::vector<std::string> words_of(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

TEST(FontLoadTest, FailsWithoutUsableFaces) {
    EXPECT_EQ(Font::load({}), nullptr);
    EXPECT_EQ(Font::load({"assets/fonts/no-such-font.ttf"}), nullptr);
    // This file is meant to exist but is a licence text, so loading must fail on content and not
    // only on a missing path.
    EXPECT_EQ(Font::load({"assets/fonts/OFL.txt"}), nullptr);
    // One bad file fails the whole load even though the first face is good; a font silently
    // lacking its fallback would shift face numbers.
    EXPECT_EQ(Font::load({NUNITO, "assets/fonts/no-such-font.ttf"}), nullptr);
}

// The number after the paths is the weight. Heavier letters are wider, so the measured width shows
// whether the axis was applied.
TEST(FontLoadTest, WeightAxisOfAVariableFaceWidensTheGlyphs) {
    const std::unique_ptr<Font> light = Font::load({VARIABLE_NUNITO}, 300.0f);
    const std::unique_ptr<Font> heavy = Font::load({VARIABLE_NUNITO}, 900.0f);
    const std::unique_ptr<Font> beyond = Font::load({VARIABLE_NUNITO}, 5000.0f);
    ASSERT_TRUE(light && heavy && beyond);
    EXPECT_LT(light->measure("mmmm", 20.0f), heavy->measure("mmmm", 20.0f));
    // Outside the axis's range the weight stops at its end (1000).
    EXPECT_GT(beyond->measure("mmmm", 20.0f), heavy->measure("mmmm", 20.0f));
}

TEST_F(FontTest, LineMetricsAreConsistentAndGrowWithTheSize) {
    const LineMetrics small = font->line_metrics(20.0f);
    const LineMetrics large = font->line_metrics(40.0f);
    EXPECT_GT(small.ascent, 10.0f);
    EXPECT_GT(small.descent, 2.0f);
    EXPECT_GE(small.line_height, small.ascent + small.descent);
    // The baseline is measured from the top of the line. These two limits keep the ascent below
    // the line's top and the descent above its bottom.
    EXPECT_GE(small.baseline, small.ascent);
    EXPECT_LE(small.baseline, small.line_height - small.descent);
    // Metrics scale linearly with no rounding to whole pixels, so twice the size gives exactly
    // twice each value.
    EXPECT_FLOAT_EQ(large.ascent, 2.0f * small.ascent);
    EXPECT_FLOAT_EQ(large.descent, 2.0f * small.descent);
    EXPECT_FLOAT_EQ(large.line_height, 2.0f * small.line_height);
    EXPECT_FLOAT_EQ(large.baseline, 2.0f * small.baseline);
}

TEST_F(FontTest, MeasureAddsAdvancesAndKerning) {
    const GlyphRef a = font->glyph_for(U'a');
    const GlyphRef b = font->glyph_for(U'b');
    const float expected = font->advance(a, 20.0f) + font->kerning(a, b, 20.0f) + font->advance(b, 20.0f);
    EXPECT_FLOAT_EQ(font->measure("ab", 20.0f), expected);
    EXPECT_FLOAT_EQ(font->measure("", 20.0f), 0.0f);
    // From size 20 to 30 the width grows by 1.5. The tolerance covers rounding that builds up over
    // many added advances.
    EXPECT_NEAR(font->measure(PARAGRAPH, 30.0f), 1.5f * font->measure(PARAGRAPH, 20.0f), 0.01f);
}

TEST_F(FontTest, MeasureGivesTheWidestLine) {
    EXPECT_FLOAT_EQ(font->measure("ab\nabcd\nabc", 20.0f), font->measure("abcd", 20.0f));
    EXPECT_FLOAT_EQ(font->measure("\n", 20.0f), 0.0f);
}

TEST_F(FontTest, KerningMakesAVNarrowerThanAPlusV) {
    const float apart = font->measure("A", 24.0f) + font->measure("V", 24.0f);
    // The extra 1.0 demands a visible effect, not a mere rounding difference.
    EXPECT_LT(font->measure("AV", 24.0f), apart - 1.0f);
    EXPECT_LT(font->kerning(font->glyph_for(U'A'), font->glyph_for(U'V'), 24.0f), 0.0f);
}

TEST_F(FontTest, NoKerningAcrossFaces) {
    // The main face lacks the arrow, so it comes from face 1. Kerning pairs exist only within one
    // face, and the width is the plain sum of both.
    const GlyphRef arrow = font->glyph_for(U'→');
    EXPECT_FLOAT_EQ(font->kerning(font->glyph_for(U'A'), arrow, 24.0f), 0.0f);
    EXPECT_FLOAT_EQ(font->measure("A→", 24.0f), font->measure("A", 24.0f) + font->measure("→", 24.0f));
}

struct FallbackCase {
    const char* name;
    char32_t character;
    std::uint16_t face;
    bool has_glyph;
};

// A character found in no face reports face 0 with glyph index 0, the slot fonts reserve for the
// missing glyph.
const FallbackCase FALLBACK_CASES[] = {
    {"latin letter", U'a', 0, true}, {"czech letter", U'ř', 0, true},
    {"czech quote", U'„', 0, true},  {"right arrow", U'→', 1, true},
    {"left arrow", U'←', 1, true},   {"private use, in no face", U'\uE000', 0, false},
};

TEST_F(FontTest, FallbackFaceDrawsWhatTheMainFaceLacks) {
    for (const FallbackCase& test : FALLBACK_CASES) {
        const GlyphRef glyph = font->glyph_for(test.character);
        EXPECT_EQ(glyph.face, test.face) << "case " << test.name;
        EXPECT_EQ(glyph.index != 0, test.has_glyph) << "case " << test.name;
        EXPECT_EQ(font->has_glyph(test.character), test.has_glyph) << "case " << test.name;
    }
}

TEST_F(FontTest, InvalidBytesMeasureAsTheReplacementCharacter) {
    // The byte 0xFF never occurs in valid UTF-8. It must decode to U+FFFD, whose encoding is EF BF
    // BD, and so take up width instead of vanishing.
    EXPECT_FLOAT_EQ(font->measure("a\xFF", 20.0f), font->measure("a\xEF\xBF\xBD", 20.0f));
    EXPECT_GT(font->measure("\xFF", 20.0f), 0.0f);
}

TEST_F(FontTest, LayoutLinePlacesGlyphsAlongTheMeasuredWidth) {
    const std::string text = "Tváří v tvář → cíl";
    const std::vector<PlacedGlyph> glyphs = font->layout_line(text, 20.0f);
    // One glyph per code point, not per byte: the accented letters and the arrow take several
    // bytes each. Spaces get an entry too.
    ASSERT_EQ(glyphs.size(), Utf8::decode(text).size());
    EXPECT_FLOAT_EQ(glyphs.front().x, 0.0f);
    for (std::size_t index = 1; index < glyphs.size(); ++index) {
        EXPECT_GT(glyphs[index].x, glyphs[index - 1].x) << "glyph " << index;
    }
    // The last glyph's position plus its advance must equal the measured width, so layout and
    // measuring have to apply the same kerning.
    EXPECT_FLOAT_EQ(glyphs.back().x + font->advance(glyphs.back().glyph, 20.0f), font->measure(text, 20.0f));
}

TEST_F(FontTest, WrappedLinesFitKeepEveryWordAndMeasureAsTheyAre) {
    for (const float max_width : {120.0f, 200.0f, 350.0f}) {
        const std::vector<TextLine> lines = font->wrap(PARAGRAPH, 20.0f, max_width);
        ASSERT_GT(lines.size(), 1u) << "width " << max_width;
        std::string joined;
        for (const TextLine& line : lines) {
            EXPECT_LE(line.width, max_width) << "line '" << line.text << "' at width " << max_width;
            EXPECT_NEAR(line.width, font->measure(line.text, 20.0f), 0.001f) << "line '" << line.text << "'";
            EXPECT_NE(line.text.front(), ' ') << "line '" << line.text << "'";
            EXPECT_NE(line.text.back(), ' ') << "line '" << line.text << "'";
            // A break replaces exactly one space, so joining with single spaces must restore the
            // paragraph. A lost or doubled word would show here.
            joined += (joined.empty() ? "" : " ") + line.text;
        }
        EXPECT_EQ(joined, PARAGRAPH) << "width " << max_width;
    }
}

TEST_F(FontTest, WrapFillsLinesGreedily) {
    const std::vector<TextLine> lines = font->wrap(PARAGRAPH, 20.0f, 200.0f);
    // The last line has no successor and may be short, so it is left out.
    for (std::size_t index = 0; index + 1 < lines.size(); ++index) {
        const std::string next_word = words_of(lines[index + 1].text).front();
        // Adding the next line's first word must exceed the limit; otherwise the break came too
        // early.
        EXPECT_GT(font->measure(lines[index].text + " " + next_word, 20.0f), 200.0f)
            << "'" << next_word << "' would still fit after '" << lines[index].text << "'";
    }
}

TEST_F(FontTest, WrapBreaksAtNewlinesAndKeepsEmptyParagraphs) {
    // Two newlines in a row enclose an empty paragraph, which keeps its own line of width 0.
    const std::vector<TextLine> lines = font->wrap("Hotovo\n\nZnovu", 20.0f, 500.0f);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "Hotovo");
    EXPECT_EQ(lines[1].text, "");
    EXPECT_FLOAT_EQ(lines[1].width, 0.0f);
    EXPECT_EQ(lines[2].text, "Znovu");
    // Empty text still gives one line, so callers can count on a result that is not empty.
    ASSERT_EQ(font->wrap("", 20.0f, 500.0f).size(), 1u);
}

TEST_F(FontTest, WrapWithoutWidthBreaksOnlyAtNewlines) {
    // A width of 0 means no limit, not a line into which nothing fits.
    const std::vector<TextLine> lines = font->wrap(PARAGRAPH + "\nKonec", 20.0f, 0.0f);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, PARAGRAPH);
    EXPECT_FLOAT_EQ(lines[0].width, font->measure(PARAGRAPH, 20.0f));
}

TEST_F(FontTest, WrapBreaksAWordLongerThanTheLine) {
    // There is no space to break at, so the word has to be split between letters. Joining the
    // pieces with nothing in between must restore it, which rules out added hyphens.
    const std::string word = "Nejneobhospodařovávatelnějšímu";
    const std::vector<TextLine> lines = font->wrap(word, 20.0f, 60.0f);
    ASSERT_GT(lines.size(), 3u);
    std::string joined;
    for (const TextLine& line : lines) {
        EXPECT_LE(line.width, 60.0f) << "line '" << line.text << "'";
        joined += line.text;
    }
    EXPECT_EQ(joined, word);
}

TEST_F(FontTest, RendersInkedGlyphsAndEmptySpaces) {
    const GlyphBitmap letter = font->render_glyph(font->glyph_for(U'Ž'), 32);
    EXPECT_GT(letter.width, 8);
    // The top is counted upwards from the baseline in pixels. At size 32 a value above 24 leaves
    // room for the caron and would catch a bitmap cut off at the letter.
    EXPECT_GT(letter.top, 24) << "the caron sits above the capital height";
    // Coverage runs up to 255, so the letter must contain nearly solid pixels, not just faint
    // edges.
    EXPECT_GT(*std::max_element(letter.coverage.begin(), letter.coverage.end()), 200);
    const GlyphBitmap arrow = font->render_glyph(font->glyph_for(U'→'), 32);
    EXPECT_GT(arrow.width, 8);
    const GlyphBitmap space = font->render_glyph(font->glyph_for(U' '), 32);
    // A space has an advance but no ink, so its bitmap holds no pixels and code that draws it has
    // to accept that.
    EXPECT_TRUE(space.coverage.empty());
}

}  // namespace
}  // namespace foldwick
