/*
 * Checks UTF-8 decoding and encoding against byte sequences written out by hand. Whole strings go
 * through a table that sets valid text beside malformed input, and the remaining tests step
 * through single characters or encode them. Malformed input is expected to give replacement
 * characters and let decoding carry on with the next usable byte.
 */
#include "platform/text/utf8.h"

#include <gtest/gtest.h>

namespace foldwick {
namespace {

struct DecodeCase {
    const char* name;
    // Strings with a stored length rather than plain pointers, since one case has a nul in the
    // middle.
    std::string bytes;
    std::u32string expected;
};

// A sequence that began well but was cut short gives one U+FFFD, as E2 86 does. Where the second
// byte can't follow the lead, each byte is replaced by itself: ED A0 80 gives three. Literals such
// as "\xFF" "a" are split because the hex escape would otherwise take in the "a".
const DecodeCase DECODE_CASES[] = {
    {"ascii", "Ab 1", U"Ab 1"},
    {"two bytes", "\xC5\xBE", U"\u017E"},
    {"three bytes", "\xE2\x86\x92", U"\u2192"},
    {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
    {"czech", "Příliš žluťoučký kůň", U"Příliš žluťoučký kůň"},
    {"stray continuation", "a\x80z", U"a\uFFFDz"},
    {"overlong two bytes", "\xC0\xAF", U"\uFFFD\uFFFD"},
    {"overlong three bytes", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
    {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"invalid lead byte",
     "\xFF"
     "a",
     U"\uFFFDa"},
    {"cut short by the end", "a\xE2\x86", U"a\uFFFD"},
    {"cut short by a plain byte",
     "\xE2\x86"
     "a",
     U"\uFFFDa"},
    {"cut short by a new lead", "\xC5\xC5\xBE", U"\uFFFD\u017E"},
    {"nul byte", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
};

TEST(Utf8Test, DecodesValidTextAndReplacesEachMalformedSequence) {
    for (const DecodeCase& test : DECODE_CASES) {
        EXPECT_EQ(Utf8::decode(test.bytes), test.expected) << "case " << test.name;
    }
}

TEST(Utf8Test, NextStopsRightAfterTheCharacter) {
    const std::string text = "\xC5\xBE\xE2\x86\x92!";
    // next() moves the position by the length of what it read: 2, 3 and 1 bytes, so 0 becomes 2, 5
    // and 6.
    std::size_t pos = 0;
    EXPECT_EQ(Utf8::next(text, pos), U'\u017E');
    EXPECT_EQ(pos, 2u);
    EXPECT_EQ(Utf8::next(text, pos), U'\u2192');
    EXPECT_EQ(pos, 5u);
    EXPECT_EQ(Utf8::next(text, pos), U'!');
    EXPECT_EQ(pos, 6u);
}

TEST(Utf8Test, AppendEncodesWhatDecodeReads) {
    // One character for each encoded length from one to four bytes, then the highest code point
    // there is.
    const std::u32string characters = U"a\u00E1\u2190\U0001F600\U0010FFFF";
    std::string bytes;
    for (const char32_t character : characters) {
        Utf8::append(bytes, character);
    }
    EXPECT_EQ(bytes, "a\xC3\xA1\xE2\x86\x90\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF");
    EXPECT_EQ(Utf8::decode(bytes), characters);
}

TEST(Utf8Test, AppendWritesTheReplacementForWhatIsNoCharacter) {
    // Both ends of the surrogate range and the first value past U+10FFFF. Each gets a fresh
    // string, so the result is exactly one replacement.
    for (const char32_t character : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}}) {
        std::string bytes;
        Utf8::append(bytes, character);
        // Cast to a number because C++20 streams refuse to print a char32_t.
        EXPECT_EQ(bytes, "\xEF\xBF\xBD") << "character " << static_cast<unsigned>(character);
    }
}

}  // namespace
}  // namespace foldwick
