/*
 * Pins down how a JSON array of timed steps turns into an InputScript, and the exact message given
 * when it does not. InputScript::parse takes JSON already in memory and InputScript::load takes a
 * path; both return a Loaded with either the script or an error text. The table tests feed parse
 * one step at a time, so their messages name step 0. Other tests read the parsed steps back, since
 * one written step may become several ScriptSteps.
 */
#include "main/input_script.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/finishes_within.h"
#include "support/temp_folder.h"

namespace foldwick {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Both sides of a size must be whole numbers from 64 to 8192, ends included: 64 and 8192 pass, 63
// and 8193 do not. A fraction, a list of one number and a text fail with the same message as a
// size out of bounds.
TEST(InputScriptTest, AResizeStaysWithinTheBoundsOfTheWindowOption) {
    struct Case {
        json size;
        bool is_taken;
    };
    const Case cases[] = {
        {{64, 64}, true},        {{8192, 8192}, true},        {{1920, 1080}, true}, {{63, 600}, false},
        {{800, 8193}, false},    {{40000, 40000}, false},     {{1e20, 600}, false}, {{-1920, 1080}, false},
        {{1920.5, 1080}, false}, {json::array({800}), false}, {"800x600", false},
    };
    for (const Case& c : cases) {
        const InputScript::Loaded loaded =
            InputScript::parse(json::array({{{"frame", 3}, {"resize", c.size}}}));
        EXPECT_EQ(loaded.script.has_value(), c.is_taken) << "case " << c.size.dump();
        if (c.is_taken) {
            EXPECT_EQ(loaded.script->steps().front().size,
                      (PixelSize{c.size[0].get<int>(), c.size[1].get<int>()}));
        } else {
            EXPECT_EQ(loaded.error, "krok 0: neplatná hodnota \"resize\"") << "case " << c.size.dump();
        }
    }
}

TEST(InputScriptTest, AStepThatIsWrongSaysWhatIsWrongWithIt) {
    struct Case {
        // Kept as JSON text so that each number reaches the parser in the type JSON gives it:
        // 18446744073709551615 as an unsigned 64-bit integer, -1 as a signed one, 1e30 as a
        // double.
        const char* step;
        std::string error;
    };
    // A number too wide is refused, not cut: 4294967297 is 2^32 + 1 and would become a plausible 1
    // in 32 bits.
    const std::string too_large = " se nevejde do 32 bitů";
    // Shared by integers and reals past the limit, also by 4294967296, which would wrap to frame
    // 0. A negative frame gets the message of a missing one instead.
    const std::string past_the_end = "krok 0: \"frame\" je za posledním snímkem 100000000";
    const Case cases[] = {
        {R"({"frame": 100000001, "quit": true})", past_the_end},
        {R"({"frame": 4294967296, "quit": true})", past_the_end},
        {R"({"frame": 1e30, "quit": true})", past_the_end},
        {R"({"frame": -1, "quit": true})", "krok 0: chybí \"frame\" jako nezáporné celé číslo"},
        {R"({"frame": 1, "click_mimble": 4294967297})", "krok 0: hodnota \"click_mimble\"" + too_large},
        {R"({"frame": 1, "click_mimble": -2147483649})", "krok 0: hodnota \"click_mimble\"" + too_large},
        {R"({"frame": 1, "wheel": 18446744073709551615})", "krok 0: hodnota \"wheel\"" + too_large},
        {R"({"frame": 1, "wheel": 1e300})", "krok 0: hodnota \"wheel\"" + too_large},
        {R"({"frame": 1, "wheel": 1.5})", "krok 0: neplatná hodnota \"wheel\""},
        {R"({"frame": 1, "quit": true, "qiut": true})", "krok 0: neznámý klíč \"qiut\""},
        {R"({"frame": 1, "click": [5, 5], "buton": "right"})", "krok 0: neznámý klíč \"buton\""},
        {R"({"frame": 1, "touch_down": [5, 5], "finger": -1})", "krok 0: neplatný prst \"finger\""},
        {R"({"frame": 1, "touch_up": 5})", "krok 0: neplatná hodnota \"touch_up\""},
        {R"({"frame": 1, "pinch": {"center": [5, 5], "from": 0, "to": 10}})",
         "krok 0: neplatná hodnota \"pinch\""},
        {R"({"frame": 1, "pinch": {"from": 10, "to": 20}})", "krok 0: neplatná hodnota \"pinch\""},
        {R"({"frame": 1, "tick": 1, "quit": true})", "krok 0: krok má \"frame\" i \"tick\""},
        {R"({"tick": -3, "quit": true})", "krok 0: chybí \"tick\" jako nezáporné celé číslo"},
        {R"({"tick": 100000001, "quit": true})", "krok 0: \"tick\" je za posledním tikem 100000000"},
        {R"({"tick": 5, "press": ""})", "krok 0: neplatná hodnota \"press\""},
        {R"({"tick": 5, "press": 3})", "krok 0: neplatná hodnota \"press\""},
    };
    for (const Case& c : cases) {
        const InputScript::Loaded loaded = InputScript::parse(json::array({json::parse(c.step)}));
        EXPECT_FALSE(loaded.script) << "case " << c.step;
        EXPECT_EQ(loaded.error, c.error) << "case " << c.step;
    }
}

// Frame 100000000 is the limit itself and is taken. Wheel counts that fit 32 bits are clamped to
// MOST_WHEEL_STEPS in either direction instead of failing, and 3 passes unchanged. The largest
// frame stands first, so last_frame() has to be a maximum and not the frame of the final step.
TEST(InputScriptTest, TheLastFrameIsTakenAndWheelStepsAreHeldToASaneNumber) {
    const InputScript::Loaded loaded = InputScript::parse(json::parse(R"([
        {"frame": 100000000, "quit": true},
        {"frame": 1, "wheel": 2147483647},
        {"frame": 2, "wheel": -5000},
        {"frame": 3, "wheel": 3}])"));
    ASSERT_TRUE(loaded.script) << loaded.error;
    const std::vector<ScriptStep>& steps = loaded.script->steps();
    EXPECT_EQ(loaded.script->last_frame(), InputScript::LAST_FRAME);
    EXPECT_EQ(steps[1].wheel, InputScript::MOST_WHEEL_STEPS);
    EXPECT_EQ(steps[2].wheel, -InputScript::MOST_WHEEL_STEPS);
    EXPECT_EQ(steps[3].wheel, 3);
}

// Steps stay in the order written, though tick 900 stands before tick 0. Tick 0 is a real time to
// wait for, so a step without a tick cannot be marked by zero.
TEST(InputScriptTest, AStepIsTimedByItsFrameOrByATickAndKeepsItsPlaceAsWritten) {
    const InputScript::Loaded loaded = InputScript::parse(json::parse(R"([
        {"tick": 900, "press": "Další mise"},
        {"frame": 4, "key": "Space"},
        {"tick": 0, "quit": true}])"));
    ASSERT_TRUE(loaded.script) << loaded.error;
    const std::vector<ScriptStep>& steps = loaded.script->steps();
    EXPECT_EQ(steps[0].kind, ScriptStep::Kind::PRESS);
    EXPECT_EQ(steps[0].caption, "Další mise");
    EXPECT_EQ(steps[0].tick, 900);
    EXPECT_FALSE(steps[1].waits_for_tick());
    EXPECT_TRUE(steps[2].waits_for_tick());
    EXPECT_EQ(loaded.script->last_frame(), 4) << "ticks are no frames";
}

// The time limit matters as much as the error: opening a pipe without a writer blocks, and
// /dev/zero has no end, so a loader that read first and checked later would hang.
TEST(InputScriptTest, OnlyARegularFileOfJsonAndNothingElseIsAScript) {
    test::TempFolder folder;
    // A relative path, so the test needs the project folder as its working directory.
    const fs::path after_zero = "tests/fixtures/hostile/script_after_zero.json";
    const fs::path pipe = folder / "pipe.json";
    ::mkfifo(pipe.c_str(), 0600);
    const fs::path zero = folder / "zero.json";
    fs::create_symlink("/dev/zero", zero);
    const fs::path huge = folder / "huge.json";
    std::ofstream(huge) << "[]";
    // One byte past the limit. The file grows by zero bytes, so getting the size error rather than
    // the one about a zero byte shows that the size is checked first.
    fs::resize_file(huge, InputScript::LARGEST_FILE + 1);
    const std::pair<fs::path, std::string> cases[] = {
        {after_zero, after_zero.string() + ": nulový bajt na pozici 28"},
        {pipe, pipe.string() + ": není obyčejný soubor"},
        {zero, zero.string() + ": není obyčejný soubor"},
        {huge, huge.string() + ": soubor je větší než 4 MiB"},
        {folder / "none.json", (folder / "none.json").string() + ": soubor nelze přečíst"},
    };
    for (const auto& [path, error] : cases) {
        EXPECT_TRUE(test::finishes_within(std::chrono::seconds(5),
                                          [&path = path, &error = error] {
                                              const InputScript::Loaded loaded = InputScript::load(path);
                                              return !loaded.script && loaded.error == error;
                                          }))
            << "case " << path;
    }
}

// Each finger stands half the distance from the centre: 100 about x 300 gives 250 and 350. Over
// two frames the distance goes 100, 150, 200, so finger 0 moves to 225 and then 200. Without
// "frames" the move takes one step, here from tick 40 to 41. Both fingers lift in the frame or
// tick of their last move, finger 1 first.
TEST(InputScriptTest, APinchIsPlayedAsTwoFingersSpreadingOverItsFramesOrTicks) {
    const InputScript::Loaded loaded = InputScript::parse(json::parse(R"([
        {"frame": 10, "pinch": {"center": [300, 200], "from": 100, "to": 200, "frames": 2}},
        {"tick": 40, "pinch": {"center": [300, 200], "from": 100, "to": 50}}
    ])"));
    ASSERT_TRUE(loaded.script) << loaded.error;
    using Kind = ScriptStep::Kind;
    struct Expected {
        int frame;
        int tick;
        Kind kind;
        int finger;
        float x;
    };
    constexpr int NONE = ScriptStep::NO_TICK;
    const Expected expected[] = {
        {10, NONE, Kind::TOUCH_DOWN, 0, 250.0f}, {10, NONE, Kind::TOUCH_DOWN, 1, 350.0f},
        {11, NONE, Kind::TOUCH_MOVE, 0, 225.0f}, {11, NONE, Kind::TOUCH_MOVE, 1, 375.0f},
        {12, NONE, Kind::TOUCH_MOVE, 0, 200.0f}, {12, NONE, Kind::TOUCH_MOVE, 1, 400.0f},
        {12, NONE, Kind::TOUCH_UP, 1, 400.0f},   {12, NONE, Kind::TOUCH_UP, 0, 200.0f},
        {0, 40, Kind::TOUCH_DOWN, 0, 250.0f},    {0, 40, Kind::TOUCH_DOWN, 1, 350.0f},
        {1, 41, Kind::TOUCH_MOVE, 0, 275.0f},    {1, 41, Kind::TOUCH_MOVE, 1, 325.0f},
        {1, 41, Kind::TOUCH_UP, 1, 325.0f},      {1, 41, Kind::TOUCH_UP, 0, 275.0f},
    };
    const std::vector<ScriptStep>& steps = loaded.script->steps();
    ASSERT_EQ(steps.size(), std::size(expected));
    for (std::size_t index = 0; index < steps.size(); ++index) {
        // The frame column means nothing for a step timed by a tick, so it is compared only when
        // no tick is given.
        if (expected[index].tick == NONE) {
            EXPECT_EQ(steps[index].frame, expected[index].frame) << index;
        }
        EXPECT_EQ(steps[index].tick, expected[index].tick) << index;
        EXPECT_EQ(steps[index].kind, expected[index].kind) << index;
        EXPECT_EQ(steps[index].finger, expected[index].finger) << index;
        EXPECT_FLOAT_EQ(steps[index].from.x, expected[index].x) << index;
    }
}

}  // namespace
}  // namespace foldwick
