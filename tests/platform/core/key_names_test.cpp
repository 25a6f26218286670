/*
 * Checks the table that ties key names to Key values, and the lookups in both directions. One test
 * walks the whole table for consistency, another pins chosen entries to fixed names and numbers,
 * and the last covers lookups without a match.
 */
#include "platform/core/key_names.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace foldwick {
namespace {

// Both lookups must agree with each table row, so a key listed under two names would fail as
// surely as a name used twice.
TEST(KeyNamesTest, EveryNameLeadsBackToItsKey) {
    std::set<std::string_view> names;
    for (const KeyNames::Entry& entry : KeyNames::table()) {
        EXPECT_EQ(KeyNames::key(entry.name), entry.key) << "name " << entry.name;
        EXPECT_EQ(KeyNames::name(entry.key), entry.name) << "name " << entry.name;
        // insert() reports false in second when the name is already in the set.
        EXPECT_TRUE(names.insert(entry.name).second) << "name " << entry.name << " appears twice";
    }
}

// The round trip above would still pass if two names were swapped, so these rows pin the pairs.
// Digit0 is 39, after Digit1 to Digit9 at 30 to 38.
TEST(KeyNamesTest, NamesFollowTheWebKeyCodes) {
    struct Case {
        Key key;
        const char* name;
        int scancode;
    };
    // The scancodes are SDL's, which the keys' numbers must match.
    const Case cases[] = {
        {Key::DIGIT_1, "Digit1", 30},
        {Key::DIGIT_0, "Digit0", 39},
        {Key::KEY_F, "KeyF", 9},
        {Key::SPACE, "Space", 44},
        {Key::PERIOD, "Period", 55},
        {Key::MINUS, "Minus", 45},
        {Key::EQUAL, "Equal", 46},
        {Key::ESCAPE, "Escape", 41},
        {Key::BACKSPACE, "Backspace", 42},
        {Key::ARROW_LEFT, "ArrowLeft", 80},
        {Key::NUMPAD_SUBTRACT, "NumpadSubtract", 86},
        {Key::NUMPAD_ADD, "NumpadAdd", 87},
        {Key::NUMPAD_ENTER, "NumpadEnter", 88},
        {Key::ENTER, "Enter", 40},
        {Key::CONTROL_LEFT, "ControlLeft", 224},
        {Key::F12, "F12", 69},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(KeyNames::name(test.key), test.name) << "case " << test.name;
        EXPECT_EQ(static_cast<int>(test.key), test.scancode) << "case " << test.name;
    }
}

// A missing name gives nullopt and a missing key gives an empty name.
TEST(KeyNamesTest, UnknownNamesAndKeysHaveNoMatch) {
    EXPECT_EQ(KeyNames::key("keyf"), std::nullopt) << "names are spelt exactly";
    EXPECT_EQ(KeyNames::key(""), std::nullopt);
    EXPECT_EQ(KeyNames::name(static_cast<Key>(250)), "");
    EXPECT_EQ(KeyNames::name(Key::UNKNOWN), "");
}

}  // namespace
}  // namespace foldwick
