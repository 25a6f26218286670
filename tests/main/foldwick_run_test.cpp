// The game executable played by scripts through its real input path, headless or under a display.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "level_tools/level_file.h"
#include "level_tools/whole_file.h"
#include "main/campaign.h"
#include "main/data_dir.h"
#include "main/data_dir_lock.h"
#include "main/game_settings.h"
#include "main/progress.h"
#include "main/save_migration.h"
#include "platform/gfx/image.h"
#include "platform/gfx/vec2.h"
#include "support/display.h"
#include "support/temp_folder.h"

namespace foldwick {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Relative, as are the other level paths here, so the tests and the game they start have to run in
// the folder that holds `tests` and `levels`.
constexpr const char* PEN = "tests/fixtures/levels/pen.json";
// Slightly above 1/17 s, so that every frame runs exactly one tick.
constexpr const char* ONE_TICK = "0.0588235295";

// Plays one script in a child process and reads the outcome from files. play writes the script and
// adds the usual options, run starts the executable and waits for it, and report, output and
// errors then read what that run left in the temporary folder. The data folder stays between runs
// of one test, so a second play finds the progress, settings and suspended mission of the first;
// tests that want a fresh start remove it themselves.
class FoldwickRunTest : public ::testing::Test {
protected:
    // Runs the game on the pen with `script`, one tick per frame; its exit code.
    int play(const json& script, std::vector<std::string> extra = {}) const {
        // The unnamed stream is closed at the end of this statement, so the script is complete on
        // disk before the game starts.
        std::ofstream(folder / "script.json") << script.dump();
        std::vector<std::string> arguments = {"--level",       PEN,
                                              "--data-dir",    (folder / "data").string(),
                                              "--script",      (folder / "script.json").string(),
                                              "--fixed-delta", ONE_TICK,
                                              "--report",      (folder / "report.json").string()};
        // Appended last, so an option given again here takes the place of the usual one: `--level`
        // in `extra` replaces the pen.
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return run(arguments);
    }

    // Runs the game with `arguments`; its exit code, or -1 when it did not end normally. What it writes
    // to standard output and standard error is kept for `output()` and `errors()`.
    int run(const std::vector<std::string>& arguments) const {
        // execve wants pointers to changeable text, but the strings stay owned by `arguments`; the
        // null pointer ends the list.
        std::vector<char*> argv = {const_cast<char*>(FOLDWICK_EXECUTABLE)};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> environment_texts = child_environment();
        std::vector<char*> environment;
        // The pointers refer into `environment_texts`, so that vector must stay unchanged until
        // the child has used them.
        for (std::string& text : environment_texts) environment.push_back(text.data());
        environment.push_back(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            redirect(STDOUT_FILENO, path("stdout.txt"));
            redirect(STDERR_FILENO, path("stderr.txt"));
            // The alarm outlives the exec: a game that hangs is ended rather than the test.
            if (longest_seconds > 0) alarm(longest_seconds);
            execve(FOLDWICK_EXECUTABLE, argv.data(), environment.data());
            // Reached only when execve fails. _exit leaves at once, so the child does not run on
            // into the test program's own checks and cleanup.
            _exit(127);
        }
        int status = 0;
        // A child ended by a signal, such as the alarm, did not exit normally and gives -1, which
        // no exit code equals, since those lie between 0 and 255.
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

    json report() {
        std::ifstream file(folder / "report.json");
        // With exceptions off, a missing or damaged report gives a discarded value instead of
        // throwing here.
        return json::parse(file, nullptr, false);
    }

    std::string path(const std::string& name) const { return (folder / name).string(); }

    // What the last run wrote to standard output.
    std::string output() const { return WholeFile::read(folder / "stdout.txt").value_or(""); }
    // What the last run wrote to standard error.
    std::string errors() const { return WholeFile::read(folder / "stderr.txt").value_or(""); }

    // Sends the descriptor `stream` of this process to the file at `file`, replacing what it held.
    static void redirect(int stream, const std::string& file) {
        const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (descriptor >= 0) dup2(descriptor, stream);
    }

    // This process' environment, with the leak checker of a sanitizer build off when `quiet_leaks`.
    std::vector<std::string> child_environment() const {
        std::vector<std::string> texts;
        std::string sanitizer = "ASAN_OPTIONS=";
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            if (text.starts_with(sanitizer)) {
                // Keeps options already set and ends them with a colon, so the one added below
                // comes last: `ASAN_OPTIONS=a=1` becomes `ASAN_OPTIONS=a=1:detect_leaks=0`.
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
    // When above 0, a run taking longer is ended and counts as not ending normally.
    unsigned longest_seconds = 0;
};

TEST_F(FoldwickRunTest, AKeySelectsTheSkillAndAClickOnAMimbleAssignsIt) {
    ASSERT_EQ(play(json::array({{{"frame", 0}, {"key", "Digit2"}},
                                {{"frame", 200}, {"click_mimble", 1}},
                                {{"frame", 201}, {"quit", true}}}),
                   {"--headless"}),
              0);
    const json got = report();
    // Steps act before the tick of their frame, so the click in frame 200 is logged at tick 200.
    // Kind 0 is a skill given to the mimble in `target`.
    EXPECT_EQ(got["commands"], json::parse(R"([{"kind": 0, "target": 1, "tick": 200, "value": 4}])"));
    // Frames 0 to 201 count, the quitting one included.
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
// given by a click on its mimble at the command's tick, the steps timed by `timing` ("frame" or "tick").
json solution_script(const LevelDefinition& level, const char* timing = "frame") {
    const SkillStock stock = level.skill_counts();
    // Only skills in stock have a number key, in the fixed order; leaving out the empty ones keeps
    // the positions here equal to the keys.
    std::vector<Skill> shown;
    for (const Skill skill : SKILL_ORDER) {
        if (stock.count(skill) > 0) shown.push_back(skill);
    }
    json script = json::array();
    for (const CommandRecord& command : level.solution_commands()) {
        // The position in `shown` is turned into a key counted from one: the first skill in stock
        // is Digit1. This reads each command as a skill assignment, so a stored solution with
        // another kind of command would need its own step.
        const auto key =
            std::find(shown.begin(), shown.end(), static_cast<Skill>(command.value)) - shown.begin();
        // Key and click share the command's time and keep this order, so the skill is selected
        // before the click gives it.
        script.push_back({{timing, command.tick}, {"key", "Digit" + std::to_string(key + 1)}});
        script.push_back({{timing, command.tick}, {"click_mimble", command.target}});
    }
    // At 17 ticks a second a limit of 300 seconds ends at tick 5100, and the run quits in frame
    // 5101. This step is timed by frames in both modes, because the ticks stop with the mission.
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
    // Backspace takes the mission back five seconds, 5 * 17 = 85 ticks. Frames 200 and 201 each
    // still run their tick, which gives 115 + 2 = 117.
    ASSERT_EQ(play(json::array({{{"frame", 200}, {"key", "Backspace"}}, {{"frame", 201}, {"quit", true}}}),
                   {"--headless"}),
              0);
    EXPECT_EQ(report()["tick"], 200 - 85 + 2) << "back to 115, then the two frames after it";
}

TEST_F(FoldwickRunTest, StepsTimedByTicksComeAtTheirTickButNeverBeforeTheStepsAboveThem) {
    // The second step asks for tick 100 but stands below one for tick 150, so the click is logged
    // at 150. The three presses of the speed key go once round the speeds and end at normal.
    ASSERT_EQ(play(json::array({{{"tick", 150}, {"key", "Digit2"}},
                                {{"tick", 100}, {"click_mimble", 1}},
                                {{"frame", 20}, {"key", "KeyF"}},
                                {{"frame", 21}, {"key", "KeyF"}},
                                {{"frame", 22}, {"key", "KeyF"}},
                                {{"tick", 170}, {"quit", true}}}),
                   {"--headless"}),
              0)
        << errors();
    const json got = report();
    EXPECT_EQ(got["commands"], json::parse(R"([{"kind": 0, "target": 1, "tick": 150, "value": 4}])"))
        << "the click waits for the key above it, and the speed cycled back to normal keeps ticks exact";
    EXPECT_EQ(got["tick"], 171) << "the run ends after the frame of its last step";
}

TEST_F(FoldwickRunTest, APressClicksTheButtonOfThatCaption) {
    ASSERT_EQ(play(json::array({{{"frame", 30}, {"press", "Pauza"}}, {{"frame", 60}, {"quit", true}}}),
                   {"--headless"}),
              0)
        << errors();
    // Frames 0 to 29 ran one tick each; the button stopped the mission before the tick of frame
    // 30.
    EXPECT_EQ(report()["tick"], 30);
}

// How a run ended, as its report tells the mission's flow.
struct FlowEnd {
    // Name of the overlay in front of the play field, empty when there is none.
    std::string overlay;
    bool paused;
    int tick;
};

void expect_flow(const json& got, const FlowEnd& expected, const std::string& name) {
    EXPECT_EQ(got["overlay"], expected.overlay) << name;
    EXPECT_EQ(got["paused"], expected.paused) << name;
    EXPECT_EQ(got["tick"], expected.tick) << name;
}

TEST_F(FoldwickRunTest, TheBriefingWaitsForItsButtonThenPlayStarts) {
    struct Case {
        const char* name;
        json script;
        FlowEnd end;
    };
    // The mission stands at tick 0 while the briefing is open. Closed in frame 10, it runs through
    // frames 10 to 20, 11 ticks; closed in frame 5, through 5 to 20, 16 ticks. The click in the
    // play field leaves the briefing open.
    const Case cases[] = {
        {"left open", json::array({{{"frame", 20}, {"quit", true}}}), {"briefing", true, 0}},
        {"closed by its button",
         json::array({{{"frame", 10}, {"press", "Hrát"}}, {{"frame", 20}, {"quit", true}}}),
         {"", false, 11}},
        {"closed by Enter",
         json::array({{{"frame", 5}, {"key", "Enter"}}, {{"frame", 20}, {"quit", true}}}),
         {"", false, 16}},
        {"a click on the play field assigns nothing",
         json::array({{{"frame", 5}, {"click", json::array({640, 360})}}, {{"frame", 20}, {"quit", true}}}),
         {"briefing", true, 0}},
    };
    for (const Case& c : cases) {
        // Each case has to begin as a first run, without what the case before it stored.
        std::filesystem::remove_all(folder / "data");
        ASSERT_EQ(play(c.script, {"--headless", "--briefing"}), 0) << c.name << ": " << errors();
        const json got = report();
        expect_flow(got, c.end, c.name);
        EXPECT_EQ(got["flyover"], "none") << "the plain look has no flight";
    }
}

TEST_F(FoldwickRunTest, EveryPauseMenuActionDoesWhatItSays) {
    struct Case {
        const char* caption;
        // The menus' screen the run ends on: "mission" while the mission still runs.
        const char* screen;
        FlowEnd end;
        bool suspended;
    };
    // Escape stops the mission at tick 30. Continuing in frame 40 adds the 21 ticks of frames 40
    // to 60 and gives 51; starting again counts the same 21 from zero. Settings stay open over the
    // paused mission. The last two leave the mission, so their flow is empty here and the
    // suspended copy in the progress is checked instead.
    const Case cases[] = {
        {"Pokračovat", "mission", {"", false, 51}, false},
        {"Začít znovu", "mission", {"", false, 21}, false},
        {"Nastavení", "mission", {"settings", true, 30}, false},
        {"Výběr misí", "levels", {}, true},
        {"Hlavní menu", "main", {}, true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder / "data");
        ASSERT_EQ(play(json::array({{{"frame", 30}, {"key", "Escape"}},
                                    {{"frame", 40}, {"press", c.caption}},
                                    {{"frame", 60}, {"quit", true}}}),
                       {"--headless"}),
                  0)
            << c.caption << ": " << errors();
        const json got = report();
        EXPECT_EQ(got["screen"], c.screen)
            << c.caption << ": leaving a mission started alone opens the menus";
        if (!c.suspended) expect_flow(got, c.end, c.caption);
        // Read from the file after the game has ended, so it shows what a later start would find.
        const Progress stored = Progress::load_from(folder / "data" / Progress::PATH);
        EXPECT_EQ(stored.suspended().has_value(), c.suspended) << c.caption;
        if (c.suspended) {
            EXPECT_EQ(stored.suspended()->tick, 30) << c.caption;
        }
    }
}

TEST_F(FoldwickRunTest, ALeftMissionResumesAtTheSameTickAndState) {
    ASSERT_EQ(play(json::array({{{"frame", 0}, {"key", "Digit2"}},
                                {{"frame", 200}, {"click_mimble", 1}},
                                {{"frame", 250}, {"key", "Escape"}},
                                {{"frame", 251}, {"press", "Výběr misí"}},
                                {{"frame", 252}, {"quit", true}}}),
                   {"--headless"}),
              0)
        << errors();
    EXPECT_EQ(report()["screen"], "levels");
    // The same data folder is used for all three runs. This one finds the suspended mission and
    // waits at tick 250; it quits while still paused, yet the next run starts from tick 0, so a
    // resume uses the suspended mission up.
    ASSERT_EQ(play(json::array({{{"frame", 5}, {"quit", true}}}), {"--headless"}), 0) << errors();
    const json resumed = report();
    expect_flow(resumed, {"pause", true, 250}, "resumed");
    EXPECT_EQ(resumed["commands"], json::parse(R"([{"kind": 0, "target": 1, "tick": 200, "value": 4}])"));
    ASSERT_EQ(play(json::array({{{"frame", 15}, {"quit", true}}}), {"--headless"}), 0) << errors();
    expect_flow(report(), {"", false, 16}, "a second start plays from the beginning");
}

TEST_F(FoldwickRunTest, TheNukeAsksFirstUnlessTheSettingsSayNot) {
    struct Case {
        const char* name;
        bool confirm;
        json script;
        FlowEnd end;
        bool nuked;
    };
    // The question pauses the mission at tick 30. Confirmed, the nuke is given at that tick and
    // one more tick ends the mission, at 31. Declined in frame 35, the mission runs through frames
    // 35 to 40 and reaches 36. If it was already paused, at tick 29, closing the question leaves
    // it paused. With the setting off the key acts directly.
    const Case cases[] = {
        {"asked",
         true,
         json::array({{{"frame", 30}, {"key", "KeyN"}}, {{"frame", 40}, {"quit", true}}}),
         {"nuke", true, 30},
         false},
        // Nobody is out yet at tick 30, so the nuke ends the mission at once.
        {"confirmed",
         true,
         json::array({{{"frame", 30}, {"key", "KeyN"}},
                      {{"frame", 35}, {"press", "Ano, spustit odpočty"}},
                      {{"frame", 40}, {"quit", true}}}),
         {"result", false, 31},
         true},
        {"declined",
         true,
         json::array({{{"frame", 30}, {"key", "KeyN"}},
                      {{"frame", 35}, {"press", "Pokračovat ve hře"}},
                      {{"frame", 40}, {"quit", true}}}),
         {"", false, 36},
         false},
        {"declined by Escape while paused",
         true,
         json::array({{{"frame", 29}, {"key", "Space"}},
                      {{"frame", 30}, {"key", "KeyN"}},
                      {{"frame", 35}, {"key", "Escape"}},
                      {{"frame", 40}, {"quit", true}}}),
         {"", true, 29},
         false},
        {"not asked",
         false,
         json::array({{{"frame", 30}, {"key", "KeyN"}}, {{"frame", 40}, {"quit", true}}}),
         {"result", false, 31},
         true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder / "data");
        // The settings file is written before the game first runs, so the folder has to exist
        // already.
        std::filesystem::create_directories(folder / "data");
        const auto settings = GameSettings::load_from(folder / "data" / GameSettings::PATH);
        settings->set_value("confirm_nuke", c.confirm);
        settings->save();
        ASSERT_EQ(play(c.script, {"--headless"}), 0) << c.name << ": " << errors();
        const json got = report();
        expect_flow(got, c.end, c.name);
        // Kind 2 is the nuke. The check for an empty log comes first, because taking the last
        // element of an empty array is not allowed.
        const bool nuked = !got["commands"].empty() && got["commands"].back()["kind"] == 2;
        EXPECT_EQ(nuked, c.nuked) << c.name;
    }
}

TEST_F(FoldwickRunTest, TheDemoOfACampaignLevelWinsAndAwardsNothing) {
    const LevelFileResult level = LevelFile::load("levels/level_01.json");
    ASSERT_TRUE(level.level.has_value()) << level.error;
    // The demo starts from the pause menu a few frames in, so the run lasts 20 frames longer than
    // the time limit to see the result.
    const int end = level.level->properties.time_limit_seconds * 17 + 20;
    ASSERT_EQ(play(json::array({{{"frame", 5}, {"key", "Escape"}},
                                {{"frame", 6}, {"press", "Ukázka řešení"}},
                                {{"frame", end}, {"quit", true}}}),
                   {"--headless", "--level", "levels/level_01.json"}),
              0)
        << errors();
    const json got = report();
    EXPECT_TRUE(got["won"]);
    EXPECT_TRUE(got["demo"]);
    EXPECT_EQ(got["overlay"], "result");
    // The whole result has to be this one entry: a demo reports neither stars nor a first win.
    EXPECT_EQ(got["result"], json({{"demo", true}}));
    const Progress stored = Progress::load_from(folder / "data" / Progress::PATH);
    const std::string id = level.level->properties.level_id;
    EXPECT_EQ(stored.entry(id).best_saved, 0) << "no record";
    EXPECT_EQ(stored.stars(Campaign::index_of(id)), 0) << "no stars";
    EXPECT_FALSE(stored.is_unlocked(Campaign::index_of(id) + 1)) << "nothing unlocked";
}

TEST_F(FoldwickRunTest, TheSolutionPlayedByTicksShowsTheResultAndUnlocksTheNextMission) {
    const LevelFileResult level = LevelFile::load("levels/level_01.json");
    ASSERT_TRUE(level.level.has_value()) << level.error;
    // Tick timing gives the commands at their recorded ticks even if ticks and frames differ,
    // which the runs from the menus below depend on.
    ASSERT_EQ(play(solution_script(*level.level, "tick"), {"--headless", "--level", "levels/level_01.json"}),
              0)
        << errors();
    const json got = report();
    EXPECT_TRUE(got["won"]);
    EXPECT_EQ(got["overlay"], "result");
    EXPECT_EQ(got["result"]["stars"], 3) << "the stored solution saves the master count";
    EXPECT_EQ(got["result"]["first_win"], true);
    EXPECT_EQ(got["result"]["unlocked_next"], true);
    const std::string id = level.level->properties.level_id;
    const Progress stored = Progress::load_from(folder / "data" / Progress::PATH);
    EXPECT_TRUE(stored.is_unlocked(Campaign::index_of(id) + 1));
}

// A level's stored solution as steps timed by the mission's ticks, ending the run at `end_frame`.
json solution_by_ticks(const LevelDefinition& level, int end_frame) {
    json script = solution_script(level, "tick");
    // Replaces the quit step that solution_script put last. Frames spent in the menus and the
    // briefing run no mission ticks, so its own frame number would come too early.
    script.back() = {{"frame", end_frame}, {"quit", true}};
    return script;
}

// The text in double quotes (built by appending: g++ 12 warns wrongly about `"\"" + text`).
std::string in_quotes(const std::string& text) {
    std::string quoted(1, '"');
    quoted.append(text).push_back('"');
    return quoted;
}

// A run of the whole game from its menus, headless, on the data folder of the fixture.
class FoldwickSittingTest : public FoldwickRunTest {
protected:
    int sit(const json& steps) const {
        // Frame 0 is spent opening the mission list from the main menu, so the steps of a test
        // begin at frame 1 on that list.
        json script = json::array({{{"frame", 0}, {"press", "Mise"}}});
        for (const json& step : steps) script.push_back(step);
        std::ofstream(folder / "script.json") << script.dump();
        return run({"--headless", "--data-dir", path("data"), "--script", path("script.json"),
                    "--fixed-delta", ONE_TICK, "--report", path("report.json")});
    }
};

TEST_F(FoldwickSittingTest, TheFirstMissionWonFromTheMenusLeadsToTheSecondAndUnlocksItsCard) {
    const MissionInfo& first = Campaign::mission(0);
    const LevelFileResult level = LevelFile::load(Campaign::level_path(first.scene));
    ASSERT_TRUE(level.level.has_value()) << level.error;
    // Past the mission's last tick, counting the frames of the menus and the briefing.
    const int after_the_end = level.level->properties.time_limit_seconds * 17 + 10;
    json steps = json::array(
        {{{"frame", 1}, {"press", Campaign::display_title(first.id)}}, {{"frame", 2}, {"press", "Hrát"}}});
    for (const json& step : solution_by_ticks(*level.level, after_the_end + 3)) steps.push_back(step);
    steps.push_back({{"frame", after_the_end}, {"press", "Další: " + Campaign::mission(1).title}});
    ASSERT_EQ(sit(steps), 0) << errors();
    const json next = report();
    EXPECT_EQ(next["mission"], 1) << "the result's way on opens the second mission";
    EXPECT_EQ(next["overlay"], "briefing");

    const std::string second = Campaign::display_title(Campaign::mission(1).id);
    // A second run on the same data folder. Pressing a locked card would end with code 2, so the
    // exit code already shows that the card has opened.
    ASSERT_EQ(sit(json::array({{{"frame", 1}, {"press", second}}, {{"frame", 3}, {"quit", true}}})), 0)
        << errors();
    EXPECT_EQ(report()["screen"], "mission") << "the second card is open now";
    EXPECT_EQ(report()["mission"], 1);
}

TEST_F(FoldwickSittingTest, TheFirstStartOffersToStartPlayingAndThenToContinue) {
    std::ofstream(folder / "script.json")
        << json::array({{{"frame", 0}, {"press", "Začít hrát"}}, {{"frame", 2}, {"quit", true}}}).dump();
    // No level is named, so the game opens its main menu. The button's caption depends on the
    // stored progress, and a caption that is not shown ends the run with code 2; both exit codes
    // therefore check the wording.
    const std::vector<std::string> arguments = {"--headless",       "--data-dir",        path("data"),
                                                "--script",         path("script.json"), "--report",
                                                path("report.json")};
    ASSERT_EQ(run(arguments), 0) << errors();
    EXPECT_EQ(report()["mission"], 0);
    std::ofstream(folder / "script.json")
        << json::array({{{"frame", 0}, {"press", "Pokračovat"}}, {{"frame", 2}, {"quit", true}}}).dump();
    ASSERT_EQ(run(arguments), 0) << errors();
    EXPECT_EQ(report()["mission"], 0);
}

TEST_F(FoldwickSittingTest, TheMenusReportTheirScreenAndALockedCardCannotBePressed) {
    ASSERT_EQ(sit(json::array({{{"frame", 2}, {"quit", true}}})), 0) << errors();
    const json got = report();
    EXPECT_EQ(got["screen"], "levels");
    EXPECT_TRUE(got["mission"].is_null());
    EXPECT_GT(got["first_frame_ms"], 0.0);
    const std::string third = Campaign::display_title(Campaign::mission(2).id);
    // After a first start without progress the third mission is locked. Its card is not among the
    // buttons that can be pressed, and the error lists those that are, the first mission's card
    // among them.
    EXPECT_EQ(sit(json::array({{{"frame", 1}, {"press", third}}})), 2);
    EXPECT_NE(errors().find(in_quotes(third) + "; vidět jsou: "), std::string::npos) << errors();
    EXPECT_NE(errors().find(in_quotes(Campaign::display_title(Campaign::mission(0).id))), std::string::npos)
        << errors();
}

TEST_F(FoldwickSittingTest, SettingsChangedInTheMenusAreStoredAfterQuitting) {
    // A press finds its button by caption alone. `Zapnuto` is the caption of a switch that is on,
    // and the check at the end shows that it was the flight's; another switch on this page could
    // change which one is hit.
    std::ofstream(folder / "script.json") << json::array({{{"frame", 0}, {"press", "Nastavení"}},
                                                          {{"frame", 1}, {"press", "Hra"}},
                                                          {{"frame", 2}, {"press", "Zapnuto"}},
                                                          {{"frame", 3}, {"press", "Hotovo"}},
                                                          {{"frame", 4}, {"quit", true}}})
                                                 .dump();
    ASSERT_EQ(run({"--headless", "--data-dir", path("data"), "--script", path("script.json")}), 0)
        << errors();
    const std::unique_ptr<GameSettings> stored =
        GameSettings::load_from(folder / "data" / GameSettings::PATH);
    EXPECT_FALSE(stored->flyover()) << "the flight at a mission's start was switched off";
}

TEST_F(FoldwickSittingTest, AProgressResetFromTheMenusEmptiesTheStars) {
    const MissionInfo& first = Campaign::mission(0);
    const LevelFileResult level = LevelFile::load(Campaign::level_path(first.scene));
    ASSERT_TRUE(level.level.has_value()) << level.error;
    const int after_the_end = level.level->properties.time_limit_seconds * 17 + 10;
    json steps = json::array(
        {{{"frame", 1}, {"press", Campaign::display_title(first.id)}}, {{"frame", 2}, {"press", "Hrát"}}});
    for (const json& step : solution_by_ticks(*level.level, after_the_end)) steps.push_back(step);
    ASSERT_EQ(sit(steps), 0) << errors();
    // Makes sure there are stars to delete; otherwise the last check would pass without a reset.
    ASSERT_GT(Progress::load_from(folder / "data" / Progress::PATH).stars(0), 0);

    // sit opens the mission list first, so the way to the settings begins with a step back. The
    // deletion needs its own confirmation.
    ASSERT_EQ(sit(json::array({{{"frame", 1}, {"press", "Zpět"}},
                               {{"frame", 2}, {"press", "Nastavení"}},
                               {{"frame", 3}, {"press", "Hra"}},
                               {{"frame", 4}, {"press", "Smazat postup…"}},
                               {{"frame", 5}, {"press", "Ano, smazat postup"}},
                               {{"frame", 6}, {"press", "Hotovo"}},
                               {{"frame", 7}, {"press", "Mise"}},
                               {{"frame", 8}, {"quit", true}}})),
              0)
        << errors();
    EXPECT_EQ(Progress::load_from(folder / "data" / Progress::PATH).stars(0), 0);
    EXPECT_EQ(report()["screen"], "levels");
}

TEST_F(FoldwickSittingTest, AMissionLeftThroughThePauseMenuIsContinuedAtTheSameTick) {
    const std::string first = Campaign::display_title(Campaign::mission(0).id);
    ASSERT_EQ(sit(json::array({{{"frame", 1}, {"press", first}},
                               {{"frame", 2}, {"press", "Hrát"}},
                               {{"frame", 60}, {"key", "Escape"}},
                               {{"frame", 61}, {"press", "Hlavní menu"}},
                               {{"frame", 63}, {"quit", true}}})),
              0)
        << errors();
    EXPECT_EQ(report()["screen"], "main");
    const Progress left = Progress::load_from(folder / "data" / Progress::PATH);
    ASSERT_TRUE(left.suspended().has_value());
    // Written without sit, because the button to continue is on the main menu and sit would leave
    // that at once.
    std::ofstream(folder / "script.json")
        << json::array({{{"frame", 0}, {"press", "Pokračovat"}}, {{"frame", 3}, {"quit", true}}}).dump();
    ASSERT_EQ(run({"--headless", "--data-dir", path("data"), "--script", path("script.json"), "--fixed-delta",
                   ONE_TICK, "--report", path("report.json")}),
              0)
        << errors();
    const json resumed = report();
    EXPECT_EQ(resumed["mission"], 0);
    // Compared with the stored tick, since the frames passed in the menus and the briefing make
    // the number differ from the frame of the Escape key.
    EXPECT_EQ(resumed["tick"], left.suspended()->tick);
    EXPECT_EQ(resumed["overlay"], "pause") << "a resumed mission waits in its pause menu";
}

// This build names no folder of older builds, so the carrying over finds nothing; it still runs, and marks
// the player's own folder as done, but never a folder given on the command line.
TEST_F(FoldwickSittingTest, TheLegacyCarryingOverRunsOnThePlayersOwnFolderOnly) {
    const fs::path home = folder / "home";
    // Set in this process, because run hands a copy of this environment to the game.
    ASSERT_EQ(setenv("XDG_DATA_HOME", home.c_str(), 1), 0);
    std::ofstream(folder / "script.json") << json::array({{{"frame", 1}, {"quit", true}}}).dump();
    const int own = run({"--headless", "--script", path("script.json")});
    // Located while the variable is still set, so that this path and the game's come from the same
    // value. The variable is removed before the next check that can end the test, so it does not
    // reach later ones.
    const DataDir data = DataDir::locate({}, DataDir::read_environment());
    unsetenv("XDG_DATA_HOME");
    ASSERT_EQ(own, 0) << errors();
    EXPECT_TRUE(fs::is_regular_file(data.file(SaveMigration::MARKER))) << data.path();
    ASSERT_EQ(sit(json::array({{{"frame", 1}, {"quit", true}}})), 0) << errors();
    EXPECT_FALSE(fs::exists(folder / "data" / SaveMigration::MARKER));
}

TEST_F(FoldwickRunTest, BrokenScriptsAndArgumentsEndWithTheirCodesAndSayWhatIsWrong) {
    std::filesystem::create_directory(folder / "levels");
    struct Case {
        const char* name;
        json script;
        std::vector<std::string> extra;
        int code;
        // A line standard error must hold.
        std::string error;
    };
    // Code 2 stands for a script or an argument that cannot be carried out, code 1 for a file that
    // cannot be read or written. `/dev/full` opens normally and fails on writing. The pen's
    // mission ends at tick 5100, 300 seconds of 17 ticks, so a step for 6000 can never come due.
    const Case cases[] = {
        {"a screenshot without a window",
         json::array({{{"frame", 1}, {"screenshot", path("x.png")}}}),
         {"--headless"},
         2,
         "Snímek obrazovky nelze pořídit bez okna (--headless)."},
        {"an unknown mimble",
         json::array({{{"frame", 1}, {"click_mimble", 7}}}),
         {"--headless"},
         2,
         "Skript: mimbl 7 neexistuje."},
        {"an unknown key",
         json::array({{{"frame", 1}, {"key", "Hyper"}}}),
         {"--headless"},
         2,
         path("script.json") + ": krok 0: neplatná hodnota \"key\""},
        {"a step without an action",
         json::array({{{"frame", 1}}}),
         {"--headless"},
         2,
         path("script.json") + ": krok 0: krok musí mít právě jednu akci"},
        {"a resize past the largest window",
         json::array({{{"frame", 1}, {"resize", {40000, 40000}}}}),
         {"--headless"},
         2,
         path("script.json") + ": krok 0: neplatná hodnota \"resize\""},
        {"an unknown option", json::array(), {"--fast"}, 2, "Neznámá volba: --fast"},
        {"a window past the largest",
         json::array(),
         {"--window", "8193x600"},
         2,
         "Neplatná hodnota volby --window: 8193x600"},
        {"a missing level",
         json::array({{{"frame", 1}, {"quit", true}}}),
         {"--headless", "--level", path("none.json")},
         1,
         "Level nelze načíst: " + path("none.json")},
        {"a report on a full disk",
         json::array({{{"frame", 1}, {"quit", true}}}),
         {"--headless", "--report", "/dev/full"},
         1,
         "Souhrn nelze zapsat: /dev/full"},
        {"a press of a caption nobody shows",
         json::array({{{"frame", 1}, {"press", "Pauzička"}}}),
         {"--headless"},
         2,
         "Skript: žádné tlačítko s popiskem \"Pauzička\"; vidět jsou: \"Menu\", \"−\", \"+\", \"−5 s\", "
         "\"Pauza\", \"1×\", \"Znovu\", \"Odpálit vše\"."},
        {"a tick the mission never reaches",
         json::array({{{"tick", 6000}, {"quit", true}}}),
         {"--headless"},
         2,
         "Skript: krok čeká na tik 6000, ale mise skončila na tiku 5100."},
        {"a tick after the mission was left",
         json::array({{{"frame", 1}, {"key", "Escape"}},
                      {{"frame", 2}, {"press", "Hlavní menu"}},
                      {{"tick", 5000}, {"quit", true}}}),
         {"--headless"},
         2,
         "Skript: krok čeká na tik 5000, ale žádná mise neběží."},
        {"a folder for a level",
         json::array({{{"frame", 1}, {"quit", true}}}),
         {"--headless", "--level", path("levels")},
         1,
         path("levels") + ": not a regular file"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(play(c.script, c.extra), c.code) << "case " << c.name;
        // The added line end makes the message match up to the end of its line, so extra text
        // after it fails.
        EXPECT_NE(errors().find(c.error + "\n"), std::string::npos)
            << "case " << c.name << ": expected \"" << c.error << "\" in\n"
            << errors();
    }
    // Still about the last case: the folder given as a level must not get a file ending added to
    // its name.
    EXPECT_EQ(errors().find(path("levels") + ".json"), std::string::npos) << "the folder is named as given";
    // Called through run, since play would add the script whose absence is tested.
    EXPECT_EQ(run({"--headless"}), 2);
    EXPECT_TRUE(errors().starts_with("Volba --headless vyžaduje --script.\nPoužití: foldwick")) << errors();
}

TEST_F(FoldwickRunTest, HelpPrintsTheUsage) {
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_TRUE(output().starts_with("Použití: foldwick [volby]\n")) << output();
    EXPECT_NE(output().find("--window ŠxV"), std::string::npos) << output();
    EXPECT_EQ(errors(), "");
}

// Stands a folder where each store of the data folder writes its temporary file, so that no save lands
// even for a user who may write anywhere.
void block_saves(const std::filesystem::path& data) {
    for (const char* file : {"progress.json.tmp", "settings.json.tmp"}) {
        std::filesystem::create_directories(data / file);
    }
}

TEST_F(FoldwickRunTest, AFolderThatTakesNoSavesIsReportedAtEverySaveAndKeepsWhatItHeld) {
    // The first run leaves a real progress file; it must come before block_saves, which would stop
    // that save too.
    ASSERT_EQ(play(json::array({{{"frame", 3}, {"quit", true}}}), {"--headless"}), 0);
    const std::optional<std::string> saved = WholeFile::read(folder / "data" / "progress.json");
    ASSERT_TRUE(saved.has_value()) << "a first run saves its progress";
    block_saves(folder / "data");
    // The start saves the progress; each sound toggle saves the settings.
    ASSERT_EQ(
        play(json::array({{{"frame", 1}, {"key", "KeyT"}}, {{"frame", 2}, {"key", "KeyT"}}}), {"--headless"}),
        0)
        << errors();
    const std::string progress = "Uložení se nezdařilo: " + path("data/progress.json") + " (";
    const std::string settings = "Uložení se nezdařilo: " + path("data/settings.json") + " (";
    std::vector<std::string> warnings;
    std::istringstream lines(errors());
    for (std::string line; std::getline(lines, line);) {
        // Keeps each line up to the opening bracket, so the wording of the reason inside it does
        // not matter.
        if (line.starts_with("Uložení")) warnings.push_back(line.substr(0, line.find('(') + 1));
    }
    // The whole list is compared: one failed save of the progress, then one of the settings for
    // each of the two key presses.
    EXPECT_EQ(warnings, (std::vector<std::string>{progress, settings, settings})) << errors();
    EXPECT_EQ(WholeFile::read(folder / "data" / "progress.json"), saved);
}

TEST_F(FoldwickRunTest, DataFilesThatAreNoFilesNeitherHangNorStopTheGame) {
    const fs::path data = folder / "data";
    for (const char* settings : {"settings.json", "settings.cfg"}) {
        SCOPED_TRACE(settings);
        fs::remove_all(data);
        fs::create_directories(data);
        // Opening a pipe for reading waits until someone writes to it, and `/dev/zero` below never
        // ends; a game that read either like an ordinary file would hang.
        ASSERT_EQ(::mkfifo((data / "progress.json").c_str(), 0600), 0);
        // settings.cfg is read only while there is no settings.json.
        if (std::string(settings) == "settings.json") {
            ASSERT_EQ(::mkfifo((data / settings).c_str(), 0600), 0);
        } else {
            fs::create_symlink("/dev/zero", data / settings);
        }
        // A hanging game is ended by the alarm after this many seconds, and play then returns -1
        // instead of 0.
        longest_seconds = 30;
        EXPECT_EQ(play(json::array({{{"frame", 3}, {"quit", true}}}), {"--headless"}), 0) << errors();
        // symlink_status does not follow links, so this is about the entry itself.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / "progress.json")))
            << "the first save replaces the pipe";
    }
}

// Every file of a folder by name with its bytes.
std::map<std::string, std::string> files_of(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files[entry.path().filename().string()] = WholeFile::read(entry.path()).value_or("");
    }
    return files;
}

TEST_F(FoldwickRunTest, ASecondGameOnTheSameDataFolderPlaysAndSavesNothing) {
    ASSERT_EQ(play(json::array({{{"frame", 3}, {"quit", true}}}), {"--headless"}), 0);
    const fs::path data = folder / "data";
    const std::map<std::string, std::string> stored = files_of(data);
    ASSERT_TRUE(stored.contains("progress.json")) << "a first run saves its progress";
    // This process plays the part of the first game. The claim comes after the run above, which
    // would otherwise have saved nothing, and lasts to the end of the test.
    const DataDirLock first_game = DataDirLock::claim(data);
    ASSERT_FALSE(first_game.taken_by_another());
    // The start saves the progress; each sound toggle saves the settings.
    ASSERT_EQ(
        play(json::array({{{"frame", 1}, {"key", "KeyT"}}, {{"frame", 2}, {"key", "KeyT"}}}), {"--headless"}),
        0)
        << errors();
    const std::string notice = DataDirLock::in_use_text(data) + "\n";
    EXPECT_NE(errors().find(notice), std::string::npos) << errors();
    EXPECT_EQ(errors().find(notice), errors().rfind(notice)) << "said once: " << errors();
    EXPECT_EQ(errors().find("Uložení se nezdařilo"), std::string::npos) << errors();
    // Names and bytes of the whole folder are compared, so a changed file and an added one both
    // fail.
    EXPECT_EQ(files_of(data), stored);
}

// Shares of the pixels in a rectangle: light paper (far lighter than the backdrop and the dirt), and dark
// ink.
struct Shares {
    double paper = 0.0;
    double ink = 0.0;
};

// The rectangle runs from x0, y0 up to but not including x1, y1. It must lie inside the picture
// and must not be empty, as its area is the divisor: 440 to 840 by 500 to 536 is 400 * 36 = 14400
// pixels.
Shares shares_in(const Image& image, int x0, int y0, int x1, int y1) {
    int paper = 0;
    int ink = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Colour c = image.pixel(x, y);
            // The weighted brightness decides: a colour of 0.9, 0.8, 0.6 gives 0.27 + 0.48 + 0.06
            // = 0.81 and counts as paper. Ink needs all three channels below 0.3, so a pixel
            // cannot be both.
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
        // Skips or fails the test here when there is no display the game takes.
        test::require_game_display_or_skip();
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
    // Both pictures are measured in the same rectangle. Its middle, x 640, is that of the window,
    // and its lower edge at 536 lies above the bar, which begins at 720 - 160 = 560. Little paper
    // before the click shows that the label is new.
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

TEST_F(FoldwickWindowTest, TheFlightAfterTheBriefingRunsUntilItEndsOrThePlayerSkipsIt) {
    struct Case {
        const char* name;
        json end;
        std::string flyover;
        std::string overlay;
        bool paused;
    };
    // A frame lasts 1/17 s, so frame 140 is about eight seconds after the button of frame 3, past
    // the longest flight. While it runs, the flight is an overlay that pauses the mission; a key
    // or a click ends it early and play goes on.
    const Case cases[] = {
        {"running", {{"frame", 10}, {"quit", true}}, "running", "flyover", true},
        {"a key", {{"frame", 10}, {"key", "KeyA"}}, "skipped", "", false},
        {"a click", {{"frame", 10}, {"click", json::array({640, 100})}}, "skipped", "", false},
        // The longest flight there and back with its holds takes under seven seconds.
        {"left to its end", {{"frame", 140}, {"quit", true}}, "finished", "", false},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder / "data");
        ASSERT_EQ(play(json::array({{{"frame", 3}, {"press", "Hrát"}}, c.end}),
                       {"--briefing", "--level", "levels/level_01.json"}),
                  0)
            << c.name << ": " << errors();
        const json got = report();
        EXPECT_EQ(got["flyover"], c.flyover) << c.name;
        EXPECT_EQ(got["overlay"], c.overlay) << c.name;
        EXPECT_EQ(got["paused"], c.paused) << c.name;
    }
}

TEST_F(FoldwickWindowTest, AFolderThatTakesNoSavesShowsANoticeOnce) {
    // Blocked before the first run, so the save at the start fails and the notice is up by frame
    // 2. The second picture comes 58 frames, about 3.4 seconds, later.
    block_saves(folder / "data");
    ASSERT_EQ(play(json::array({{{"frame", 2}, {"screenshot", path("start.png")}},
                                {{"frame", 60}, {"screenshot", path("later.png")}}}),
                   {"--window", "1280x720"}),
              0);
    const std::optional<Image> start = Image::load(path("start.png"));
    const std::optional<Image> later = Image::load(path("later.png"));
    ASSERT_TRUE(start && later);
    const Shares shown = shares_in(*start, 440, 500, 840, 536);
    EXPECT_GT(shown.paper, 0.6) << "a paper label above the bottom bar";
    EXPECT_GT(shown.ink, 0.02) << "with the notice written on it";
    EXPECT_LT(shares_in(*later, 440, 500, 840, 536).paper, 0.05) << "gone after its time";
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
    // The areas follow the new size: the bar's is measured from the height of 1080 and the
    // statistics tab's lies 60 to 20 pixels from the width of 1920. The sizes are asserted first
    // because some of the pixels read here exist only in the enlarged picture.
    EXPECT_GT(shares_in(*large, 30, 1080 - 140, 1890, 1080 - 30).paper, 0.5)
        << "the bottom bar spans the width";
    EXPECT_GT(shares_in(*large, 20, 20, 100, 60).paper, 0.5) << "the title tab stays top left";
    EXPECT_GT(shares_in(*large, 1860, 20, 1900, 60).paper, 0.5)
        << "the statistics tab moves to the right edge";
}

TEST_F(FoldwickWindowTest, TheFirstLevelsOpeningPlaysTheSameInThePaperAndThePlainPresentation) {
    const LevelFileResult level = LevelFile::load("levels/level_01.json");
    ASSERT_TRUE(level.level.has_value()) << level.error;
    // The paper camera at this small window shows less of the level than the plain one; the script stops
    // before the solution clicks a mimble that is out of its view.
    json script = json::array();
    for (const json& step : solution_script(*level.level)) {
        // Each step has a frame entry because solution_script times by frames unless told
        // otherwise. Dropping late steps can drop the quit step as well, so one is added below.
        if (step["frame"].get<int>() < 600) script.push_back(step);
    }
    script.push_back({{"frame", 600}, {"quit", true}});
    json reports[2];
    const char* const looks[2] = {"paper", "plain"};
    for (int look = 0; look < 2; ++look) {
        std::vector<std::string> options = {"--window", "480x270", "--level", "levels/level_01.json"};
        if (look == 1) options.push_back("--plain");
        ASSERT_EQ(play(script, options), 0) << errors();
        reports[look] = report();
        EXPECT_EQ(reports[look]["presentation"], looks[look]);
        EXPECT_EQ(reports[look]["theme"], "louka");
        EXPECT_EQ(reports[look]["quality"], 2);
        EXPECT_TRUE(reports[look]["camera"]["focus"].is_array());
    }
    // Shows that commands were really given; two empty logs would be equal as well.
    EXPECT_EQ(reports[0]["commands"].size(), 3u);
    // Only what the simulation produced is compared, since the presentation entry differs between
    // the two looks.
    for (const char* key : {"tick", "spawned", "saved", "lost", "commands"})
        EXPECT_EQ(reports[0][key], reports[1][key]) << key;
}

// The first level at 1280 x 720: 880 x 240 logic pixels, whose height fills the 488-pixel band between
// the bars at zoom 1; the paper camera starts at zoom 2.
constexpr const char* FIRST_LEVEL = "levels/level_01.json";
// Window pixels for one logic pixel at zoom 1. The band is 720 less 72 at the top and 160 at the
// bottom, 488 pixels, and 488 / 240 is about 2.03.
constexpr float FIT_SCALE = 488.0f / 240.0f;
// Middle of that band: half the width, and half of 488 below the top bar, 72 + 244 = 316.
constexpr Vec2 PLAY_CENTRE{640.0f, 72.0f + 244.0f};

Vec2 focus_of(const json& report) { return {report["camera"]["focus"][0], report["camera"]["focus"][1]}; }

TEST_F(FoldwickWindowTest, ATapAssignsTheSelectedSkillToTheMimbleItMeans) {
    ASSERT_EQ(play(json::array({{{"frame", 0}, {"key", "Digit2"}},
                                {{"frame", 90}, {"tap_mimble", 1}, {"finger", 3}},
                                {{"frame", 91}, {"quit", true}}}),
                   {"--window", "1280x720", "--mobile-preview"}),
              0)
        << errors();
    // The log has the same form as after a key and a click, at the tick of the tap's frame.
    EXPECT_EQ(report()["commands"], json::parse(R"([{"kind": 0, "target": 1, "tick": 90, "value": 4}])"));
}

TEST_F(FoldwickWindowTest, APinchZoomsByItsRatioAboutItsCentre) {
    // Off the middle by 200 pixels, because about the middle itself the focus would not move and a
    // zoom about the wrong point would go unnoticed.
    const Vec2 centre = PLAY_CENTRE - Vec2{200.0f, 0.0f};
    ASSERT_EQ(
        play(json::array(
                 {{{"frame", 100},
                   {"pinch", {{"center", {centre.x, centre.y}}, {"from", 100}, {"to", 140}, {"frames", 8}}}},
                  {{"frame", 120}, {"quit", true}}}),
             {"--window", "1280x720", "--level", FIRST_LEVEL}),
        0)
        << errors();
    const json got = report();
    // The fingers go from 100 to 140 apart, a ratio of 1.4, and the starting zoom of 2 becomes
    // 2.8.
    EXPECT_NEAR(got["camera"]["zoom"].get<float>(), 2.8f, 1e-3f);
    // The logic point under the pinch's centre stays there.
    const Vec2 start{210.0f, 60.0f};
    // The pinch's centre is 200 pixels left of the middle. At zoom 2 that is 200 / 4.067 = 49.2
    // logic pixels, so the point under it is 160.8. At zoom 2.8 the same 200 pixels are 35.1 logic
    // pixels, so the focus must move from 210 to just under 196.
    const float under = start.x + (centre.x - PLAY_CENTRE.x) / (FIT_SCALE * 2.0f);
    EXPECT_NEAR(focus_of(got).x, under - (centre.x - PLAY_CENTRE.x) / (FIT_SCALE * 2.8f), 0.05f);
    EXPECT_NEAR(focus_of(got).y, start.y, 0.05f);
}

TEST_F(FoldwickWindowTest, AClickOnTheMinimapMovesTheCameraThere) {
    // The first run only reports where the minimap lies; the second clicks on it.
    ASSERT_EQ(
        play(json::array({{{"frame", 5}, {"quit", true}}}), {"--window", "1280x720", "--level", FIRST_LEVEL}),
        0);
    const json before = report()["minimap"];
    ASSERT_TRUE(before["visible"].get<bool>());
    const float x = before["rect"][0], y = before["rect"][1], w = before["rect"][2], h = before["rect"][3];
    const float margin = 6.0f;
    // A point 60 percent along the map inside its margins of 6 pixels. The level is 880 logic
    // pixels wide, so the camera has to end at 880 * 0.6 = 528.
    const Vec2 at{x + margin + (w - 2.0f * margin) * 0.6f, y + h * 0.5f};
    ASSERT_EQ(play(json::array({{{"frame", 5}, {"click", {at.x, at.y}}}, {{"frame", 6}, {"quit", true}}}),
                   {"--window", "1280x720", "--level", FIRST_LEVEL}),
              0);
    const json got = report();
    EXPECT_NEAR(focus_of(got).x, 880.0f * 0.6f, 3.0f);
    // The view marked in the minimap has to follow: its left edge plus half its width is its
    // middle, which must be at 528 too.
    const json view = got["minimap"]["view_rect"];
    EXPECT_NEAR(view[0].get<float>() + view[2].get<float>() * 0.5f, 880.0f * 0.6f, 3.0f);
}

}  // namespace
}  // namespace foldwick
