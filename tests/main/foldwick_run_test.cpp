// The game executable played by scripts through its real input path, headless or under a display.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include "level_tools/level_file.h"
#include "platform/gfx/image.h"
#include "support/display.h"
#include "support/temp_folder.h"

namespace foldwick {
namespace {

using nlohmann::json;

constexpr const char* PEN = "tests/fixtures/levels/pen.json";
// Slightly above 1/17 s, so that every frame runs exactly one tick.
constexpr const char* ONE_TICK = "0.0588235295";

class FoldwickRunTest : public ::testing::Test {
protected:
    // Runs the game on the pen with `script`, one tick per frame; its exit code.
    int play(const json& script, std::vector<std::string> extra = {}) const {
        std::ofstream(folder / "script.json") << script.dump();
        std::vector<std::string> arguments = {"--level",       PEN,
                                              "--data-dir",    (folder / "data").string(),
                                              "--script",      (folder / "script.json").string(),
                                              "--fixed-delta", ONE_TICK,
                                              "--report",      (folder / "report.json").string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return run(arguments);
    }

    // Runs the game with `arguments`; its exit code, or -1 when it did not end normally.
    int run(const std::vector<std::string>& arguments) const {
        std::vector<char*> argv = {const_cast<char*>(FOLDWICK_EXECUTABLE)};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> environment_texts = child_environment();
        std::vector<char*> environment;
        for (std::string& text : environment_texts) environment.push_back(text.data());
        environment.push_back(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            execve(FOLDWICK_EXECUTABLE, argv.data(), environment.data());
            _exit(127);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

    json report() {
        std::ifstream file(folder / "report.json");
        return json::parse(file, nullptr, false);
    }

    std::string path(const std::string& name) { return (folder / name).string(); }

    // This process' environment, with the leak checker of a sanitizer build off when `quiet_leaks`.
    std::vector<std::string> child_environment() const {
        std::vector<std::string> texts;
        std::string sanitizer = "ASAN_OPTIONS=";
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            if (text.starts_with(sanitizer)) {
                sanitizer = text + ":";
            } else {
                texts.push_back(text);
            }
        }
        if (quiet_leaks) sanitizer += "detect_leaks=0";
        texts.push_back(sanitizer);
        return texts;
    }

    test::TempFolder folder;
    bool quiet_leaks = false;
};

TEST_F(FoldwickRunTest, AKeySelectsTheSkillAndAClickOnAMimbleAssignsIt) {
    ASSERT_EQ(play(json::array({{{"frame", 0}, {"key", "Digit2"}},
                                {{"frame", 200}, {"click_mimble", 1}},
                                {{"frame", 201}, {"quit", true}}}),
                   {"--headless"}),
              0);
    const json got = report();
    EXPECT_EQ(got["commands"], json::parse(R"([{"kind": 0, "target": 1, "tick": 200, "value": 4}])"));
    EXPECT_EQ(got["frames"], 202);
    const std::vector<std::string> sounds = got["sounds"];
    EXPECT_EQ(sounds.front(), "select");
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "assign"), sounds.end());
    for (const char* key :
         {"frame_ms_mean", "frame_ms_worst", "tick", "spawned", "saved", "lost", "finished", "won"}) {
        EXPECT_TRUE(got.contains(key)) << key;
    }
}

// The first level's stored solution played as a player would: each skill picked by its number key, then
// given by a click on its mimble at the command's tick.
json solution_script(const LevelDefinition& level) {
    const SkillStock stock = level.skill_counts();
    std::vector<Skill> shown;
    for (const Skill skill : SKILL_ORDER) {
        if (stock.count(skill) > 0) shown.push_back(skill);
    }
    json script = json::array();
    for (const CommandRecord& command : level.solution_commands()) {
        const auto key =
            std::find(shown.begin(), shown.end(), static_cast<Skill>(command.value)) - shown.begin();
        script.push_back({{"frame", command.tick}, {"key", "Digit" + std::to_string(key + 1)}});
        script.push_back({{"frame", command.tick}, {"click_mimble", command.target}});
    }
    script.push_back({{"frame", level.properties.time_limit_seconds * 17 + 1}, {"quit", true}});
    return script;
}

TEST_F(FoldwickRunTest, TheFirstLevelPlayedByKeysAndClicksIsWon) {
    const LevelFileResult level = LevelFile::load("levels/level_01.json");
    ASSERT_TRUE(level.level.has_value()) << level.error;
    ASSERT_EQ(play(solution_script(*level.level), {"--headless", "--level", "levels/level_01.json"}), 0);
    const json got = report();
    EXPECT_TRUE(got["won"]);
    EXPECT_EQ(got["saved"], level.level->properties.master_saved);
    EXPECT_EQ(got["sounds"].back(), "win");
}

TEST_F(FoldwickRunTest, PauseStepsAndRewindMoveTheTicks) {
    ASSERT_EQ(play(json::array({{{"frame", 100}, {"key", "Space"}},
                                {{"frame", 110}, {"key", "Period"}},
                                {{"frame", 111}, {"key", "Period"}},
                                {{"frame", 112}, {"key", "Period"}},
                                {{"frame", 120}, {"quit", true}}}),
                   {"--headless"}),
              0);
    EXPECT_EQ(report()["tick"], 103) << "100 ticks running, then three single steps";
    ASSERT_EQ(play(json::array({{{"frame", 200}, {"key", "Backspace"}}, {{"frame", 201}, {"quit", true}}}),
                   {"--headless"}),
              0);
    EXPECT_EQ(report()["tick"], 200 - 85 + 2) << "back to 115, then the two frames after it";
}

TEST_F(FoldwickRunTest, BrokenScriptsAndArgumentsEndWithTheirCodes) {
    struct Case {
        const char* name;
        json script;
        std::vector<std::string> extra;
        int code;
    };
    const Case cases[] = {
        {"a screenshot without a window",
         json::array({{{"frame", 1}, {"screenshot", path("x.png")}}}),
         {"--headless"},
         2},
        {"an unknown mimble", json::array({{{"frame", 1}, {"click_mimble", 7}}}), {"--headless"}, 2},
        {"an unknown key", json::array({{{"frame", 1}, {"key", "Hyper"}}}), {"--headless"}, 2},
        {"a step without an action", json::array({{{"frame", 1}}}), {"--headless"}, 2},
        {"an unknown option", json::array(), {"--fast"}, 2},
        {"a missing level",
         json::array({{{"frame", 1}, {"quit", true}}}),
         {"--headless", "--level", path("none.json")},
         1},
    };
    for (const Case& c : cases) EXPECT_EQ(play(c.script, c.extra), c.code) << "case " << c.name;
    EXPECT_EQ(run({"--headless"}), 2) << "headless needs a script";
    EXPECT_EQ(run({"--help"}), 0);
}

// Shares of the pixels in a rectangle: light paper (far lighter than the backdrop and the dirt), and dark
// ink.
struct Shares {
    double paper = 0.0;
    double ink = 0.0;
};

Shares shares_in(const Image& image, int x0, int y0, int x1, int y1) {
    int paper = 0;
    int ink = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Colour c = image.pixel(x, y);
            paper += 0.3f * c.r + 0.6f * c.g + 0.1f * c.b > 0.7f ? 1 : 0;
            ink += c.r < 0.3f && c.g < 0.3f && c.b < 0.3f ? 1 : 0;
        }
    }
    const double area = (x1 - x0) * (y1 - y0);
    return {paper / area, ink / area};
}

// With a window, the GL driver leaks inside a library it unloads at exit, which the leak checker cannot
// name for its suppressions. The game's own drawing is checked for leaks by the in-process drawing tests.
class FoldwickWindowTest : public FoldwickRunTest {
protected:
    void SetUp() override {
        // Skips or fails the test here when there is no display.
        test::require_display_or_skip();
        quiet_leaks = true;
    }
};

TEST_F(FoldwickWindowTest, ARefusedClickShowsItsReasonAboveTheBottomBar) {
    ASSERT_EQ(play(json::array({{{"frame", 0}, {"key", "Digit3"}},
                                {{"frame", 199}, {"screenshot", path("before.png")}},
                                {{"frame", 200}, {"click_mimble", 0}},
                                {{"frame", 201}, {"click_mimble", 2}},
                                {{"frame", 203}, {"screenshot", path("refused.png")}}}),
                   {"--window", "1280x720"}),
              0);
    const std::optional<Image> before = Image::load(path("before.png"));
    const std::optional<Image> refused = Image::load(path("refused.png"));
    ASSERT_TRUE(before && refused);
    ASSERT_EQ(refused->width(), 1280);
    // The notice sits centred just above the 160-pixel bottom bar.
    const Shares without = shares_in(*before, 440, 500, 840, 536);
    const Shares with = shares_in(*refused, 440, 500, 840, 536);
    EXPECT_LT(without.paper, 0.05);
    EXPECT_GT(with.paper, 0.6) << "a paper label";
    EXPECT_GT(with.ink, 0.02) << "with the reason written on it";
    const std::vector<std::string> sounds = report()["sounds"];
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "deny"), sounds.end());
}

TEST_F(FoldwickWindowTest, AResizedWindowKeepsTheBarsAtItsEdges) {
    ASSERT_EQ(play(json::array({{{"frame", 5}, {"resize", {1920, 1080}}},
                                {{"frame", 20}, {"screenshot", path("large.png")}}}),
                   {"--window", "1280x720"}),
              0);
    const std::optional<Image> large = Image::load(path("large.png"));
    ASSERT_TRUE(large);
    ASSERT_EQ(large->width(), 1920);
    ASSERT_EQ(large->height(), 1080);
    EXPECT_GT(shares_in(*large, 30, 1080 - 140, 1890, 1080 - 30).paper, 0.5)
        << "the bottom bar spans the width";
    EXPECT_GT(shares_in(*large, 20, 20, 100, 60).paper, 0.5) << "the title tab stays top left";
    EXPECT_GT(shares_in(*large, 1860, 20, 1900, 60).paper, 0.5)
        << "the statistics tab moves to the right edge";
}

}  // namespace
}  // namespace foldwick
