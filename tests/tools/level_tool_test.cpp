/*
 * Runs the level tool's commands within the test process: run_tool hands the arguments and two
 * string streams to LevelTool::run, and the tests judge the exit code, the JSON on standard output
 * and the text on standard error. Most runs read the showcase level, and files a test makes go to
 * a temporary folder of its own. Expected values are literals, a second run with other options, or
 * a simulation stepped directly by sim_at_tick. The picture test at the end leaves the tool out
 * and draws a hand-built simulation.
 */
#include "tools/level_tool.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "level_tools/level_file.h"
#include "level_tools/level_loader.h"
#include "main/progress.h"
#include "platform/core/build_info.h"
#include "sim/sim_const.h"
#include "tools/level_picture.h"
#include "tools/tool_outcome.h"

namespace foldwick {
namespace {

// SHOWCASE is built from SOURCE, and constants in one source file are initialised in the order
// they are written, so these two must not change places.
const std::filesystem::path SOURCE = BuildInfo::source_dir();
const std::string SHOWCASE = (SOURCE / "tests/fixtures/levels/showcase.json").string();

struct ToolRun {
    int exit_code;
    std::string out;
    std::string err;

    // Throws when `out` is not JSON, as after a refused command line that printed nothing. Tests
    // that assert the exit code first show the tool's own message instead of a parse error.
    nlohmann::json json() const { return nlohmann::json::parse(out); }
};

ToolRun run_tool(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    // The run is finished before the result is built, so both strings hold the complete output.
    const int code = LevelTool::run(args, out, err);
    return {code, out.str(), err.str()};
}

// The showcase level run without commands to `tick`.
LevelSim sim_at_tick(int tick) {
    const LevelFileResult loaded = LevelFile::load(SHOWCASE);
    // Steps the simulation without going through LevelTool::run, which lets the sim test compare
    // the digest the tool prints with one computed here. A `tick` of 0 or less adds no steps.
    LevelSim sim(LevelLoader::build_spec(*loaded.level), LevelLoader::build_mask(*loaded.level));
    while (sim.tick_count() < tick) sim.tick();
    return sim;
}

class LevelToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests in one iteration share the seed, so it is the test's name that keeps their folders
        // apart.
        _folder = std::filesystem::temp_directory_path() /
                  ("foldwick_tool_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Accepts a folder that already exists, so one left behind by a run that died before
        // TearDown does not stop the test.
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    std::string write_file(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = _folder / name;
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is handed to the tool. A file of the same name is overwritten.
        std::ofstream(path) << text;
        return path.string();
    }

    std::filesystem::path _folder;
};

TEST_F(LevelToolTest, SimPrintsTheFinalStateAndEveryEventWithItsTick) {
    const ToolRun run = run_tool({"sim", SHOWCASE, "--ticks", "120"});
    ASSERT_EQ(run.exit_code, ToolOutcome::EXIT_OK) << run.err;
    const nlohmann::json state = run.json();
    EXPECT_EQ(state["tick_count"], 120);
    EXPECT_EQ(state["replay_error"], "");
    EXPECT_EQ(state["skills"].size(), 8u);
    EXPECT_EQ(state["terrain_sha256"].get<std::string>().size(), 64u);
    EXPECT_EQ(state["digest"], Progress::digest(sim_at_tick(120)));
    // An assertion that stops the test, because taking element 0 of an empty constant array is
    // undefined.
    ASSERT_FALSE(state["mimbles"].empty());
    for (const char* key :
         {"id", "x", "y", "prev_x", "prev_y", "dir", "state", "state_ticks", "fall_distance", "bricks_left",
          "can_climb", "has_floater", "bomb_ticks", "removed", "saved"}) {
        EXPECT_TRUE(state["mimbles"][0].contains(key)) << key;
    }
    const nlohmann::json& events = state["events"];
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0]["type"], "spawn");
    // The first spawn, at tick 34, also explains the replay error test below, whose command comes
    // at tick 5.
    EXPECT_EQ(events[0]["tick"], 34);
    // Equal neighbours are allowed, since several events can happen in one tick; only a step back
    // in time fails.
    for (std::size_t i = 1; i < events.size(); ++i) EXPECT_LE(events[i - 1]["tick"], events[i]["tick"]);
}

// The command is recorded for tick 40 but its event is expected at 41, so whoever matches commands
// with events has to allow for this offset of one.
TEST_F(LevelToolTest, SimTagsCommandEventsWithTheTickAlreadyRun) {
    const std::string commands =
        write_file("commands.json", R"([{"tick": 40, "kind": 2, "target": -1, "value": 0}])");
    const nlohmann::json state = run_tool({"sim", SHOWCASE, "--commands", commands, "--ticks", "41"}).json();
    EXPECT_TRUE(state["nuking"]);
    const nlohmann::json& events = state["events"];
    // Searched by type, because spawn events may stand before the command's event in the list.
    const auto armed = std::find_if(events.begin(), events.end(),
                                    [](const nlohmann::json& e) { return e["type"] == "assign"; });
    // Stops the test before the end iterator is dereferenced below.
    ASSERT_NE(armed, events.end());
    EXPECT_EQ((*armed)["tick"], 41);
}

// A command that cannot be carried out is a finding in the report, not a failure of the tool: the
// exit code stays EXIT_OK and the reason goes to replay_error. Target 0 is asked for at tick 5,
// before the first spawn at 34. The tick count of 5 shows that the run stops at that command,
// although no --ticks was given.
TEST_F(LevelToolTest, SimReportsAReplayErrorAndStillSucceeds) {
    const std::string commands =
        write_file("commands.json", R"([{"tick": 5, "kind": 0, "target": 0, "value": 4}])");
    const ToolRun run = run_tool({"sim", SHOWCASE, "--commands", commands});
    ASSERT_EQ(run.exit_code, ToolOutcome::EXIT_OK) << run.err;
    EXPECT_EQ(run.json()["replay_error"], "Příkaz 0 v tiku 5 nelze provést.");
    EXPECT_EQ(run.json()["tick_count"], 5);
}

// With neither --ticks nor a command that fails, the level's own end is what stops the run.
TEST_F(LevelToolTest, SimRunsToTheEndWithoutTicks) {
    const nlohmann::json state = run_tool({"sim", SHOWCASE}).json();
    EXPECT_TRUE(state["finished"]);
}

TEST_F(LevelToolTest, BadUsageAndBadFilesExitWithTwoAndSayWhatIsWrong) {
    // Two kinds of bad command file: this one breaks off and does not parse, the next one parses
    // but holds an object where a list is needed. Each has its own message in the table.
    const std::string not_json = write_file("broken.json", "[{");
    const std::string not_a_list = write_file("object.json", R"({"tick": 1})");
    const std::string missing = (SOURCE / "levels/no_such_level.json").string();
    const std::string truncated = (SOURCE / "tests/fixtures/levels/bad/truncated.json").string();
    struct Case {
        std::vector<std::string> args;
        // The first line on standard error, after the tool's name.
        std::string error;
        // Whether the usage follows: for a wrong command line, not for a file that cannot be used.
        bool is_usage;
    };
    // The bad values probe separate rules: -3 is taken as the value of --ticks and then refused as
    // negative, 12x shows that a number with trailing letters does not count as 12, and --help is
    // refused when another argument follows it. Messages about files begin with the path, and
    // those cases expect no usage text.
    const Case cases[] = {
        {{}, "missing command", true},
        {{"fly"}, "unknown command fly", true},
        {{"sim"}, "wrong number of level files for sim", true},
        {{"sim", SHOWCASE, SHOWCASE}, "wrong number of level files for sim", true},
        {{"sim", SHOWCASE, "--ticks"}, "option --ticks needs a value", true},
        {{"sim", SHOWCASE, "--ticks", "-3"}, "--ticks needs a whole number of ticks, 0 or more", true},
        {{"sim", SHOWCASE, "--ticks", "12x"}, "--ticks needs a whole number of ticks, 0 or more", true},
        {{"sim", SHOWCASE, "--speed", "2"}, "unknown option --speed for sim", true},
        {{"sim", missing}, missing + ": cannot read the file", false},
        {{"sim", truncated}, truncated + ": line 1, column 22: syntax error", false},
        {{"sim", SHOWCASE, "--commands", not_json}, not_json + ": not valid JSON", false},
        {{"sim", SHOWCASE, "--commands", not_a_list},
         not_a_list + ": expected a JSON array of command records",
         false},
        {{"validate"}, "wrong number of level files for validate", true},
        {{"measure", SHOWCASE, "--fast"}, "unknown option --fast for measure", true},
        {{"measure", SHOWCASE, "--jobs", "0"}, "--jobs needs a whole number of threads from 1 to 256", true},
        {{"check", "--jobs", "many"}, "--jobs needs a whole number of threads from 1 to 256", true},
        {{"check", SHOWCASE}, "wrong number of level files for check", true},
        {{"render", SHOWCASE}, "render needs --out FILE.png", true},
        {{"render", SHOWCASE, "--out", (_folder / "x.png").string(), "--scale", "0"},
         "--scale needs a whole number from 1 to 16",
         true},
        {{"--help", "sim"}, "unknown command --help", true},
    };
    for (const Case& c : cases) {
        const ToolRun run = run_tool(c.args);
        std::string line;
        // Joins the arguments so that a failure names its command line; for the case without
        // arguments this stays empty.
        for (const auto& arg : c.args) line += arg + " ";
        EXPECT_EQ(run.exit_code, ToolOutcome::EXIT_USAGE) << line;
        // Nothing may reach standard output on these errors, so a script that reads JSON from it
        // gets no partial report.
        EXPECT_TRUE(run.out.empty()) << line;
        EXPECT_TRUE(run.err.starts_with("foldwick-tool: " + c.error)) << line << "gave " << run.err;
        // Compared with is_usage in both directions, so a usage text after a file error fails as
        // surely as a missing one after a wrong option. The leading newline demands that the usage
        // starts on a line of its own below the error.
        EXPECT_EQ(run.err.find("\nusage: foldwick-tool sim LEVEL") != std::string::npos, c.is_usage)
            << line << "gave " << run.err;
    }
}

TEST_F(LevelToolTest, HelpPrintsTheUsageAndSucceeds) {
    for (const char* help : {"--help", "-h"}) {
        const ToolRun run = run_tool({help});
        EXPECT_EQ(run.exit_code, ToolOutcome::EXIT_OK) << help;
        // Help that was asked for goes to standard output from its first character, whereas the
        // usage after a mistake goes to standard error.
        EXPECT_TRUE(run.out.starts_with("usage: foldwick-tool sim LEVEL")) << help << " gave " << run.out;
        EXPECT_NE(run.out.find("foldwick-tool check"), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "") << help;
    }
}

TEST_F(LevelToolTest, ValidateListsProblemsPerFileAndExitsWithOneWhenAnyIsFound) {
    const std::string sound = (SOURCE / "tests/fixtures/campaign/levels/level_brod.json").string();
    const ToolRun clean = run_tool({"validate", sound});
    EXPECT_EQ(clean.exit_code, ToolOutcome::EXIT_OK) << clean.out;
    // A sound file still has its "problems" key, holding an empty array, so a reader need not
    // treat it as a special case.
    EXPECT_EQ(clean.json()["levels"][0]["problems"], nlohmann::json::array());

    const ToolRun found = run_tool({"validate", sound, SHOWCASE});
    // One file with problems decides the exit code for the whole run, though the other passes. The
    // showcase loads and runs elsewhere in these tests, so a level can be playable and still fail
    // validation.
    EXPECT_EQ(found.exit_code, ToolOutcome::EXIT_PROBLEMS);
    const nlohmann::json levels = found.json()["levels"];
    ASSERT_EQ(levels.size(), 2u);
    // The report keeps the order of the arguments, so the showcase given second is entry 1.
    EXPECT_EQ(levels[1]["file"], SHOWCASE);
    EXPECT_FALSE(levels[1]["problems"].empty());
}

TEST_F(LevelToolTest, MeasureGivesTheSameRecordFastAndLiterally) {
    const ToolRun fast = run_tool({"measure", SHOWCASE});
    const ToolRun literal = run_tool({"measure", SHOWCASE, "--literal"});
    ASSERT_EQ(fast.exit_code, ToolOutcome::EXIT_OK) << fast.err;
    // The outputs are compared as text, so even a different key order or number format between the
    // two ways of measuring would fail.
    EXPECT_EQ(fast.out, literal.out);
    const nlohmann::json record = fast.json();
    for (const char* key : {"mimbles", "required", "saved", "won", "ticks", "time_limit_ticks", "actions",
                            "skills_used", "skill_types", "skills_available", "window_ticks", "windows",
                            "hazard_kinds", "idle_saved", "log", "index", "tier"}) {
        EXPECT_TRUE(record.contains(key)) << key;
    }
    // The log and the windows run in parallel, one window for each log entry.
    EXPECT_EQ(record["log"].size(), record["windows"].size());
}

TEST_F(LevelToolTest, CheckPassesTheFixtureCampaignOnAnyNumberOfThreads) {
    const std::string root = (SOURCE / "tests/fixtures/campaign").string();
    const ToolRun run = run_tool({"check", "--root", root});
    ASSERT_EQ(run.exit_code, ToolOutcome::EXIT_OK) << run.out;
    const nlohmann::json report = run.json();
    EXPECT_EQ(report["passed"], 25);
    EXPECT_EQ(report["failed"], 0);
    EXPECT_EQ(report["levels"][0]["file"], "levels/level_playground.json");
    EXPECT_EQ(report["levels"][1]["id"], "dira-v-louce");
    // Repeating the check on one thread shows that neither the results nor their order in the
    // report depend on how threads share the work.
    const ToolRun one_thread = run_tool({"check", "--root", root, "--jobs", "1"});
    EXPECT_EQ(one_thread.json()["levels"], report["levels"]);
}

TEST_F(LevelToolTest, JobsMustBeAWholeNumberOfThreads) {
    // Covers both ends of the range from outside, 0 and 257, besides a negative and a fraction.
    // The run below takes 256, the largest allowed, and must print the same text as a run without
    // --jobs.
    for (const char* jobs : {"0", "-2", "3.5", "257"}) {
        const ToolRun run = run_tool({"measure", SHOWCASE, "--jobs", jobs});
        EXPECT_EQ(run.exit_code, ToolOutcome::EXIT_USAGE) << jobs;
        EXPECT_NE(run.err.find("--jobs needs a whole number of threads from 1 to 256"), std::string::npos)
            << run.err;
    }
    const ToolRun run = run_tool({"measure", SHOWCASE, "--jobs", "256"});
    EXPECT_EQ(run.exit_code, ToolOutcome::EXIT_OK) << run.err;
    EXPECT_EQ(run.out, run_tool({"measure", SHOWCASE}).out);
}

TEST_F(LevelToolTest, CheckReportsMissingLevels) {
    // The fresh folder holds no levels, so the expected 25 entries must come from the tool's own
    // list rather than from the files it finds.
    const ToolRun run = run_tool({"check", "--root", _folder.string()});
    EXPECT_EQ(run.exit_code, ToolOutcome::EXIT_PROBLEMS);
    const nlohmann::json report = run.json();
    EXPECT_EQ(report["failed"], 25);
    EXPECT_FALSE(report["levels"][3]["ok"]);
    // The "file" value is relative to the root while the message gives the joined path, so the
    // expected text is put together from the root and the report's own entry.
    EXPECT_EQ(report["levels"][3]["problems"],
              nlohmann::json::array({(_folder / report["levels"][3]["file"].get<std::string>()).string() +
                                     ": cannot read the file"}));
}

TEST_F(LevelToolTest, AFullDiskIsAFailureNotASuccess) {
    // On Linux, writes to /dev/full fail with "no space left". The stream buffers its text, so the
    // error may appear only when the buffer is flushed, and a check made before that would miss
    // it.
    std::ofstream full_output("/dev/full");
    std::ostringstream err;
    // The showcase has validation problems, which would normally give EXIT_PROBLEMS; output that
    // cannot be written takes precedence over that result.
    EXPECT_EQ(LevelTool::run({"validate", SHOWCASE}, full_output, err), ToolOutcome::EXIT_USAGE);
    EXPECT_EQ(err.str(), "foldwick-tool: cannot write the output\n");
    const ToolRun render = run_tool({"render", SHOWCASE, "--out", "/dev/full"});
    EXPECT_EQ(render.exit_code, ToolOutcome::EXIT_USAGE);
    EXPECT_EQ(render.err, "foldwick-tool: /dev/full: cannot write the picture\n");
}

TEST_F(LevelToolTest, RenderWritesAScaledPicture) {
    const std::string out = (_folder / "showcase.png").string();
    const ToolRun run = run_tool({"render", SHOWCASE, "--out", out, "--scale", "2", "--ticks", "60"});
    ASSERT_EQ(run.exit_code, ToolOutcome::EXIT_OK) << run.err;
    // The level is 200 wide, so a scale of 2 gives a picture of 400 pixels.
    EXPECT_EQ(run.json()["width"], 2 * 200);
    EXPECT_EQ(run.json()["tick_count"], 60);
    EXPECT_GT(std::filesystem::file_size(out), 100u);
}

TEST_F(LevelToolTest, RenderRefusesAPictureLargerThanTheLimitPerSide) {
    // Writes a level that sets nothing but its size, `width` by 1, with the width in the file name
    // so that the two levels do not overwrite each other.
    const auto level_of_width = [this](int width) {
        const std::string side = std::to_string(width);
        std::string text = R"({"format": 1, "root": {"type": "LevelDefinition", "properties": {"size": [)";
        text += side + ", 1]}}}";
        return write_file("w" + side + ".json", text);
    };
    const std::string out = (_folder / "wide.png").string();
    // Exactly at the limit: 1024 * 16 = 16384 is still drawn. One column more, 1025 * 16 = 16400,
    // is refused below, with a height of 1 * 16 = 16 in the message.
    EXPECT_EQ(run_tool({"render", level_of_width(1024), "--out", out, "--scale", "16"}).exit_code,
              ToolOutcome::EXIT_OK);
    // The accepted run has just written this file. Without removing it, the last check could not
    // tell whether the refused run left a picture.
    std::filesystem::remove(out);
    const ToolRun run = run_tool({"render", level_of_width(1025), "--out", out, "--scale", "16"});
    EXPECT_EQ(run.exit_code, ToolOutcome::EXIT_USAGE);
    EXPECT_EQ(run.err,
              "foldwick-tool: a picture of 16400 x 16 px is larger than 16384 px per side; "
              "use a smaller --scale\n");
    EXPECT_TRUE(run.out.empty());
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(LevelToolTest, NamesThatAreNotUtf8AreWrittenWithReplacementCharacters) {
    // The literal is split because a hex escape takes in as many hex digits as follow, and the "e"
    // of "el" would become part of it. The byte 0xFF never occurs in UTF-8, yet Linux allows it in
    // a file name.
    const std::string level = (_folder /
                               "lev\xff"
                               "el.json")
                                  .string();
    std::filesystem::copy_file(SHOWCASE, level);
    const ToolRun validated = run_tool({"validate", level});
    EXPECT_EQ(validated.exit_code, ToolOutcome::EXIT_PROBLEMS) << validated.err;
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character. JSON text has to be valid
    // Unicode, so the report shows this in place of the bad byte, while the file itself is opened
    // by its real name.
    EXPECT_EQ(validated.json()["levels"][0]["file"], (_folder / "lev\xEF\xBF\xBD"
                                                                "el.json")
                                                         .string());
    // No split is needed here, as the dot after \xfe is not a hex digit and ends the escape.
    const std::string picture = (_folder / "pic\xfe.png").string();
    const ToolRun rendered = run_tool({"render", level, "--out", picture});
    EXPECT_EQ(rendered.exit_code, ToolOutcome::EXIT_OK) << rendered.err;
    EXPECT_EQ(rendered.json()["file"], (_folder / "pic\xEF\xBF\xBD.png").string());
}

TEST(LevelPictureTest, DrawsEachTerrainKindAndTheMimblesInTheirOwnColours) {
    using Kind = TerrainMask::Kind;
    const Kind kinds[] = {Kind::DIRT, Kind::STEEL,        Kind::WATER,
                          Kind::LAVA, Kind::ONE_WAY_LEFT, Kind::ONE_WAY_RIGHT};
    // The floor is a strip of swatches 10 wide in rows 30 to 39: kind i starts at x = 10 * i, so
    // the six kinds fill 0 to 59. The bricks laid in row 35 from 60 to 69 make the seventh swatch.
    TerrainMask mask(80, 40);
    for (int i = 0; i < 6; ++i) {
        const float left = 10.0f * i;
        mask.paint_polygon({{left, 30}, {left + 10, 30}, {left + 10, 40}, {left, 40}}, kinds[i]);
    }
    mask.add_brick_row(60, 69, 35);
    LevelSpec spec;
    spec.width = 80;
    spec.height = 40;
    spec.hatches = {{40, 12}};
    // The mask is moved into the simulation, so the checks below read sim.mask() and not the local
    // variable.
    LevelSim sim(spec, std::move(mask));
    // Lets the hatch open so that a mimble is already out and falling when the picture is drawn.
    for (int tick = 0; tick < SimConst::HATCH_OPEN_TICKS; ++tick) sim.tick();

    const int scale = 3;
    const RgbaImage picture = LevelPicture::render(sim, scale);
    std::set<RgbaImage::Colour> colours;
    for (int swatch = 0; swatch < 7; ++swatch) {
        const int x = 10 * swatch + 5;
        // Samples the middle of the 3 by 3 block that one level pixel becomes. Swatch 0 has x = 5,
        // which gives picture pixel (16, 106).
        const RgbaImage::Colour drawn = picture.pixel(x * scale + 1, 35 * scale + 1);
        EXPECT_EQ(drawn, LevelPicture::terrain_colour(sim.mask(), x, 35)) << "swatch " << swatch;
        colours.insert(drawn);
    }
    // Matching terrain_colour above would also succeed if two kinds shared a colour; the set
    // shrinks in that case and the count fails.
    EXPECT_EQ(colours.size(), 7u) << "every kind, and bricks, in a colour of its own";
    const Mimble& faller = sim.mimbles().at(0);
    // Looks one row above the mimble's own y, again at the middle of the scaled block.
    EXPECT_EQ(picture.pixel(faller.x * scale + 1, (faller.y - 1) * scale + 1),
              LevelPicture::state_colour(State::FALLER));
}

}  // namespace
}  // namespace foldwick
