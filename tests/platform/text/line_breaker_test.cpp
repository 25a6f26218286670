/*
 * Checks greedy line breaking on made-up characters of equal width, so no font is needed. A table
 * drives most cases: text becomes laid characters, break_lines() turns them into spans, and the
 * spans are cut out of the text and joined for comparison. What the joined text cannot show, the
 * empty line and the measured width, is tested on the spans directly.
 */
#include "platform/text/line_breaker.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace foldwick {
namespace {

// Every character 10 pixels wide, so widths read as character counts.
std::vector<LaidCharacter> monospaced(const std::string& text) {
    std::vector<LaidCharacter> characters;
    for (std::size_t index = 0; index < text.size(); ++index) {
        // Neighbours share an edge: character 2 runs from 20 to 30. Only a plain space is flagged
        // as one.
        const float start = 10.0f * static_cast<float>(index);
        characters.push_back({index, {}, start, start + 10.0f, text[index] == ' '});
    }
    return characters;
}

// The lines as text, joined by '|'.
std::string broken(const std::string& text, float max_width) {
    const std::vector<LaidCharacter> characters = monospaced(text);
    std::string lines;
    for (const LineBreaker::Span span : LineBreaker::break_lines(characters, max_width)) {
        // Spans exclude their last index. A stray empty line after "ab" would show as "ab|", but a
        // single empty line and no line at all both give an empty string.
        if (!lines.empty()) lines += '|';
        lines += text.substr(span.first, span.last - span.first);
    }
    return lines;
}

struct BreakCase {
    const char* name;
    const char* text;
    // In pixels, ten to a character, so 40 holds four characters.
    float max_width;
    const char* expected;
};

// Spaces around a break belong to neither line and do not count against the width. "abcd efgh" at
// 40 fills a line with "abcd", drops the space and starts again at "e". In "ab cdefgh" the long
// word first moves to a line of its own and is then cut after four characters, rather than filling
// up the line of "ab".
const BreakCase BREAK_CASES[] = {
    {"fits", "ab cd", 50, "ab cd"},
    {"breaks at the space", "ab cd", 40, "ab|cd"},
    {"words exactly as wide as the line", "abcd efgh", 40, "abcd|efgh"},
    {"several words per line", "ab cd ef gh", 50, "ab cd|ef gh"},
    {"a run of spaces vanishes at the break", "ab   cd", 40, "ab|cd"},
    {"spaces inside a line stay", "a  b cd", 40, "a  b|cd"},
    {"trailing spaces at a break leave no empty line", "ab   ", 20, "ab"},
    {"trailing spaces that fit are dropped too", "ab ", 40, "ab"},
    {"leading spaces of the paragraph stay", "  ab cd", 50, "  ab|cd"},
    {"an over-long word is broken", "abcdefgh", 30, "abc|def|gh"},
    {"an over-long word after a short one", "ab cdefgh", 40, "ab|cdef|gh"},
    {"a line keeps one character however narrow", "abc", 5, "a|b|c"},
    {"empty paragraph", "", 40, ""},
    {"only spaces", "   ", 20, ""},
};

TEST(LineBreakerTest, BreaksGreedilyAtSpacesAndInsideOverlongWords) {
    for (const BreakCase& test : BREAK_CASES) {
        EXPECT_EQ(broken(test.text, test.max_width), test.expected) << "case " << test.name;
    }
}

// An empty paragraph still takes up a line, which the table's joined strings cannot prove.
TEST(LineBreakerTest, EmptyParagraphGivesOneEmptyLine) {
    const std::vector<LineBreaker::Span> lines = LineBreaker::break_lines({}, 40.0f);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, lines[0].last);
}

TEST(LineBreakerTest, WidthIsMeasuredFromTheLinesFirstCharacter) {
    std::vector<LaidCharacter> characters = monospaced("ab cd");
    // Kerning that pulls "c" towards the space belongs to the neighbours, not to a line starting at "c".
    for (LaidCharacter& character : std::span(characters).subspan(3)) {
        character.start -= 2.0f;
        character.end -= 2.0f;
    }
    // After the shift "c" starts at 28 and "d" ends at 48, which gives 20. Measuring from the end
    // of the space, at 30, would give 18.
    EXPECT_FLOAT_EQ(LineBreaker::width(characters, {3, 5}), 20.0f);
    EXPECT_FLOAT_EQ(LineBreaker::width(characters, {0, 2}), 20.0f);
    EXPECT_FLOAT_EQ(LineBreaker::width(characters, {2, 2}), 0.0f);
}

}  // namespace
}  // namespace foldwick
