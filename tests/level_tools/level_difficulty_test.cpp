/*
 * Tests how a level's difficulty is measured and scored. A plan is called after each tick of a
 * simulated run and gives commands; measure plays it and fills a DifficultyRecord with the result,
 * the log and the window of each action. The record then yields seven components, an index from 0
 * to 100 and a tier from 1 to 5. The scoring tests fill records by hand, the measuring tests run
 * small built levels, and the last test runs level files. Measuring must give the same record
 * whatever the method or the number of threads.
 */
#include "level_tools/level_difficulty.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level_tools/job_pool.h"
#include "level_tools/level_file.h"
#include "level_tools/level_loader.h"
#include "support/difficulty_levels.h"
#include "support/terrain_paint.h"

namespace foldwick {

inline void PrintTo(const CommandRecord& c, std::ostream* os) {
    *os << "{tick " << c.tick << " kind " << c.kind << " target " << c.target << " value " << c.value << "}";
}

// The log, the tier and the skill counts are left out, so two records that differ only there print
// alike in a failure message.
inline void PrintTo(const DifficultyRecord& r, std::ostream* os) {
    *os << "{saved " << r.saved << "/" << r.required << " of " << r.mimbles << " won " << r.won << " ticks "
        << r.ticks << " actions " << r.actions << " windows [";
    for (const int window : r.windows) *os << ' ' << window;
    *os << " ] idle_saved " << r.idle_saved << " hazard_kinds " << r.hazard_kinds << " index " << r.index
        << "}";
}

namespace {

using Method = LevelDifficulty::Method;
using test::DifficultyLevel;

// The bounds are 20, 40, 60 and 80, each the first value of the next tier. Values below 0 stay in
// tier 1 and values above 100 in tier 5.
TEST(LevelDifficulty, TiersStartAtTheirLowerBounds) {
    const struct {
        int value;
        int tier;
    } cases[] = {{-7, 1}, {0, 1},  {19, 1}, {20, 2}, {39, 2},  {40, 3},
                 {59, 3}, {60, 4}, {79, 4}, {80, 5}, {100, 5}, {250, 5}};
    for (const auto& test_case : cases) {
        EXPECT_EQ(LevelDifficulty::tier(test_case.value), test_case.tier) << "case " << test_case.value;
    }
}

TEST(LevelDifficulty, TierNamesClampTheTier) {
    const struct {
        int tier;
        const char* name;
    } cases[] = {{-3, "Seznámení"}, {0, "Seznámení"}, {1, "Seznámení"},  {2, "Lehká"},
                 {3, "Střední"},    {4, "Těžká"},     {5, "Mistrovská"}, {9, "Mistrovská"}};
    for (const auto& test_case : cases) {
        EXPECT_EQ(LevelDifficulty::tier_name(test_case.tier), test_case.name) << "case " << test_case.tier;
    }
}

// The record that the component cases start from. Changing a value here also changes the expected
// numbers of the cases below that leave it alone.
DifficultyRecord worked_record() {
    DifficultyRecord record;
    record.mimbles = 20;
    record.required = 10;
    record.saved = 12;
    record.windows = {10, 40};
    record.skills_available = 10;
    record.ticks = 255;
    record.time_limit_ticks = 510;
    record.skill_types = 2;
    record.skills_used = 2;
    record.hazard_kinds = 1;
    return record;
}

// The expected numbers stand in the order of WEIGHTS, one for each. A failed size check ends only
// this helper, not the calling test.
void expect_components(const DifficultyRecord& record, const std::vector<double>& expected,
                       const char* name) {
    const LevelDifficulty::Components components = LevelDifficulty::components(record);
    ASSERT_EQ(components.size(), LevelDifficulty::WEIGHTS.size()) << "case " << name;
    for (std::size_t i = 0; i < components.size(); ++i) {
        EXPECT_EQ(components[i].first, LevelDifficulty::WEIGHTS[i].name) << "case " << name;
        EXPECT_NEAR(components[i].second, expected[i], 1e-12)
            << "case " << name << ", " << components[i].first;
    }
}

TEST(LevelDifficulty, WorkedRecordHasIndexFiftyInTierThree) {
    const DifficultyRecord record = worked_record();
    // The first is 1 - 2/10, for two saved beyond the ten required. The tightest window gives (34
    // - 10) / 31. Window 10 counts as one full tight action and window 40 as 34/40 = 0.85; the
    // first action is free, which leaves 0.85 of 11. Two skill types give (2 - 1) / 4, two used of
    // ten available skills 0.2, half of the time limit 1/3, and one hazard kind of three 1/3.
    expect_components(record, {0.8, 24.0 / 31.0, 0.85 / 11.0, 0.25, 0.2, 1.0 / 3.0, 1.0 / 3.0},
                      "worked record");
    EXPECT_EQ(LevelDifficulty::index(record), 50);
    EXPECT_EQ(LevelDifficulty::tier(LevelDifficulty::index(record)), 3);
}

TEST(LevelDifficulty, ComponentsAreClampedToZeroAndOne) {
    struct Case {
        const char* name;
        void (*change)(DifficultyRecord&);
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"no windows",
         [](DifficultyRecord& r) { r.windows.clear(); },
         {0.8, 0.0, 0.0, 0.25, 0.2, 1.0 / 3.0, 1.0 / 3.0}},
        {"a window of one tick",
         [](DifficultyRecord& r) { r.windows = {1}; },
         {0.8, 1.0, 0.0, 0.25, 0.2, 1.0 / 3.0, 1.0 / 3.0}},
        {"twelve tight actions",
         [](DifficultyRecord& r) { r.windows = std::vector<int>(12, 34); },
         {0.8, 0.0, 1.0, 0.25, 0.2, 1.0 / 3.0, 1.0 / 3.0}},
        {"half the mimbles saved beyond the requirement, nothing required of a level without mimbles",
         [](DifficultyRecord& r) {
             // Nothing to divide by must still give numbers in range: with no skills available,
             // two used ones count as full use, 1.0, and no skill types give 0.0 rather than (0 -
             // 1) / 4.
             r.mimbles = 0;
             r.required = 0;
             r.saved = 1;
             r.skill_types = 0;
             r.skills_available = 0;
         },
         {0.0, 24.0 / 31.0, 0.85 / 11.0, 0.0, 1.0, 1.0 / 3.0, 1.0 / 3.0}},
        {"fewer saved than required, all the time used, four hazard kinds",
         [](DifficultyRecord& r) {
             r.saved = 5;
             // 600 ticks exceed the limit of 510, and four hazard kinds would give 4/3 and eight
             // skill types 7/4, so these components stop at 1.
             r.ticks = 600;
             r.hazard_kinds = 4;
             r.skill_types = 8;
         },
         {1.0, 24.0 / 31.0, 0.85 / 11.0, 1.0, 0.2, 1.0, 1.0}},
        {"a quick run without time limit",
         [](DifficultyRecord& r) {
             r.ticks = 100;
             r.time_limit_ticks = 0;
         },
         {0.8, 24.0 / 31.0, 0.85 / 11.0, 0.25, 0.2, 1.0, 1.0 / 3.0}},
        {"little time used",
         [](DifficultyRecord& r) { r.ticks = 150; },
         {0.8, 24.0 / 31.0, 0.85 / 11.0, 0.25, 0.2, 0.0, 1.0 / 3.0}},
    };
    for (const Case& test_case : cases) {
        // Each case changes a fresh record, so no change carries over into the next.
        DifficultyRecord record = worked_record();
        test_case.change(record);
        expect_components(record, test_case.expected, test_case.name);
    }
}

TEST(LevelDifficulty, IndexRoundsHalvesAwayFromZeroAndClamps) {
    DifficultyRecord everything = worked_record();
    everything.saved = 0;
    // Twelve windows of one tick fill both window components: the tightest is 1, and the eleven
    // actions after the first give 11/11.
    everything.windows = std::vector<int>(12, 1);
    everything.skill_types = 5;
    everything.skills_used = 10;
    everything.ticks = 510;
    everything.hazard_kinds = 3;
    EXPECT_EQ(LevelDifficulty::index(everything), 100);
    DifficultyRecord nothing;
    nothing.mimbles = 10;
    nothing.saved = 10;
    EXPECT_EQ(LevelDifficulty::index(nothing), 0);
    // Only the variety counts: 10 * 0.25 = 2.5 rounds up, 10 * 0.75 = 7.5 too.
    DifficultyRecord variety;
    variety.mimbles = 10;
    variety.saved = 10;
    variety.skill_types = 2;
    // Rounding halves to even would give 2 here; 7.5 below becomes 8 either way.
    EXPECT_EQ(LevelDifficulty::index(variety), 3);
    variety.skill_types = 4;
    EXPECT_EQ(LevelDifficulty::index(variety), 8);
}

TEST(LevelDifficulty, HazardKindsCountWaterLavaOneWayWallsAndTraps) {
    using Kind = TerrainMask::Kind;
    struct Case {
        const char* name;
        std::vector<Kind> painted;
        bool trap;
        int expected;
    };
    const Case cases[] = {
        {"dirt and steel only", {Kind::DIRT, Kind::STEEL}, false, 0},
        {"water", {Kind::WATER}, false, 1},
        {"both one-way kinds count once", {Kind::ONE_WAY_LEFT, Kind::ONE_WAY_RIGHT}, false, 1},
        {"a trap", {}, true, 1},
        {"lava and a trap", {Kind::LAVA}, true, 2},
        {"everything", {Kind::WATER, Kind::LAVA, Kind::ONE_WAY_RIGHT}, true, 4},
    };
    for (const Case& test_case : cases) {
        LevelSpec spec;
        TerrainMask terrain(60, 20);
        for (std::size_t i = 0; i < test_case.painted.size(); ++i) {
            // The patches lie side by side, 10 wide, so that none paints over another; a terrain
            // 60 wide has room for six.
            test::paint_rect(terrain, static_cast<int>(i) * 10, 10, 10, 10, test_case.painted[i]);
        }
        if (test_case.trap) spec.traps = {{{5, 10}, {0, 0, 10, 10}, 40}};
        EXPECT_EQ(LevelDifficulty::hazard_kinds(spec, terrain), test_case.expected)
            << "case " << test_case.name;
    }
}

TEST(LevelDifficulty, FourHazardKindsMakeTheHazardComponentOne) {
    DifficultyLevel level = test::mixed_level();
    test::paint_rect(level.terrain, 0, 95, 10, 5, TerrainMask::Kind::LAVA);
    test::paint_rect(level.terrain, 230, 80, 10, 10, TerrainMask::Kind::ONE_WAY_LEFT);
    const DifficultyRecord record =
        LevelDifficulty::measure(level.spec, level.terrain, [](LevelSim&, auto&) {});
    // Lava and the one-way wall painted above are two of the four kinds, and the level brings the
    // other two itself. The component would be 4/3 and is held at 1.
    EXPECT_EQ(record.hazard_kinds, 4);
    EXPECT_EQ(LevelDifficulty::components(record)[6].second, 1.0);
}

TEST(LevelDifficulty, WithoutCommandsThereAreNoWindows) {
    const DifficultyLevel level = test::basher_level();
    const DifficultyRecord record =
        LevelDifficulty::measure(level.spec, level.terrain, [](LevelSim&, auto&) {});
    EXPECT_EQ(record.actions, 0);
    EXPECT_TRUE(record.windows.empty());
    // With no actions there is no tightest window, so window_ticks holds the largest value. The
    // run lasts until the time limit, at 17 ticks a second.
    EXPECT_EQ(record.window_ticks, LevelDifficulty::MAX_WINDOW);
    EXPECT_FALSE(record.won);
    EXPECT_EQ(record.idle_saved, 0);
    EXPECT_EQ(record.ticks, level.spec.time_limit_seconds * 17);
    EXPECT_EQ(LevelDifficulty::components(record)[1].second, 0.0);
    EXPECT_EQ(LevelDifficulty::components(record)[2].second, 0.0);
}

TEST(LevelDifficulty, ACommandThatLosesOneTickEitherWayHasWindowOne) {
    const DifficultyLevel level = test::exact_bridge_level();
    const DifficultyRecord record =
        LevelDifficulty::measure(level.spec, level.terrain, LevelDifficulty::solution_plan(level.solution));
    EXPECT_TRUE(record.won);
    // The window counts the command's own tick, so one that works at no neighbouring tick has 1,
    // not 0.
    EXPECT_EQ(record.windows, std::vector<int>{1});
    EXPECT_EQ(record.window_ticks, 1);
    EXPECT_EQ(LevelDifficulty::components(record)[1].second, 1.0);
}

TEST(LevelDifficulty, MeasureFillsTheRecordFromThePlansRun) {
    const DifficultyLevel level = test::climb_and_float_level();
    // Copied before the runs, so that the comparison below shows that neither of them dug into the
    // caller's terrain.
    const TerrainMask untouched = level.terrain.copy();
    const DifficultyRecord record =
        LevelDifficulty::measure(level.spec, level.terrain, LevelDifficulty::solution_plan(level.solution));
    const LevelSim run =
        LevelDifficulty::play(level.spec, level.terrain, LevelDifficulty::solution_plan(level.solution));
    EXPECT_EQ(level.terrain.bytes(), untouched.bytes());
    EXPECT_EQ(record.mimbles, 2);
    EXPECT_EQ(record.required, 2);
    EXPECT_EQ(record.saved, run.saved());
    EXPECT_TRUE(record.won);
    EXPECT_EQ(record.ticks, run.tick_count());
    EXPECT_EQ(record.time_limit_ticks, 40 * 17);
    EXPECT_EQ(record.log, run.replay_log());
    EXPECT_EQ(record.actions, 4);
    EXPECT_EQ(record.skills_used, 4);
    EXPECT_EQ(record.skill_types, 2);
    EXPECT_EQ(record.skills_available, 4);
    EXPECT_EQ(record.windows.size(), 4u);
    EXPECT_EQ(record.hazard_kinds, 0);
    EXPECT_EQ(record.index, LevelDifficulty::index(record));
    EXPECT_EQ(record.tier, LevelDifficulty::tier(record.index));
}

TEST(LevelDifficulty, SolutionPlanTriesEachCommandOnceWhenItsTickHasCome) {
    const DifficultyLevel level = test::basher_level();
    const std::vector<CommandRecord> solution = {
        test::release_rate_at(0, 40),           // applied after the first tick
        test::assign_at(20, 0, Skill::BASHER),  // nobody released yet: refused and dropped
        test::release_rate_at(20, 45),          // still given in the same tick
        test::assign_at(120, 0, Skill::BASHER),
    };
    const LevelSim run =
        LevelDifficulty::play(level.spec, level.terrain, LevelDifficulty::solution_plan(solution));
    // The log holds accepted commands at the tick they were applied: the one for tick 0 stands at
    // 1, as the plan is first called after the first tick, and the refused assignment is missing.
    const std::vector<CommandRecord> expected = {test::release_rate_at(1, 40), test::release_rate_at(20, 45),
                                                 test::assign_at(120, 0, Skill::BASHER)};
    EXPECT_EQ(run.replay_log(), expected);
}

TEST(LevelDifficulty, PlayStopsAtTheEndOfTheLevel) {
    DifficultyLevel level = test::basher_level();
    level.spec.hatches.clear();
    int calls = 0;
    const LevelSim run =
        LevelDifficulty::play(level.spec, level.terrain, [&calls](LevelSim&, auto&) { ++calls; });
    EXPECT_TRUE(run.finished());
    EXPECT_EQ(run.tick_count(), level.spec.time_limit_seconds * 17);
    EXPECT_EQ(calls, run.tick_count());
}

TEST(LevelDifficulty, PlanScratchPersistsAcrossCalls) {
    const DifficultyLevel level = test::basher_level();
    int last_seen = -1;
    LevelDifficulty::play(level.spec, level.terrain,
                          [&last_seen](LevelSim& sim, LevelDifficulty::PlanScratch& scratch) {
                              // The scratch starts empty for a run, so the count begins at 0 and
                              // matches the tick count from the first call on.
                              scratch["calls"] = scratch.value("calls", 0) + 1;
                              last_seen = scratch["calls"];
                              EXPECT_EQ(last_seen, sim.tick_count());
                          });
    EXPECT_GT(last_seen, 1);
}

// The run so far on terrain whose pit is filled; no mimble has come near the pit yet.
LevelSim on_filled_terrain(const LevelSim& sim) {
    TerrainMask filled = sim.mask().copy();
    test::paint_rect(filled, 110, 80, 27, 20);
    // The new simulation starts at tick 0 and catches up without commands, so commands given
    // earlier would be lost. The plan below switches at tick 50, and the case that uses it gives
    // its first command at 130.
    LevelSim refilled(sim.shared_spec(), std::move(filled));
    while (refilled.tick_count() < sim.tick_count()) refilled.tick();
    return refilled;
}

// A plan that changes the terrain under the simulation: its log no longer replays as it ran.
LevelDifficulty::Plan filling_plan(std::vector<CommandRecord> solution) {
    LevelDifficulty::Plan solution_plan = LevelDifficulty::solution_plan(std::move(solution));
    return [solution_plan](LevelSim& sim, LevelDifficulty::PlanScratch& scratch) {
        // Assigning through the reference replaces the run being played. It must come before
        // solution_plan, so that the commands of this tick go to the new run.
        if (sim.tick_count() == 50) sim = on_filled_terrain(sim);
        solution_plan(sim, scratch);
    };
}

TEST(LevelDifficulty, FastAndLiteralMeasuresGiveTheSameRecord) {
    struct Case {
        DifficultyLevel level;
        LevelDifficulty::Plan plan;
    };
    std::vector<Case> cases;
    for (DifficultyLevel& level : test::small_difficulty_levels()) {
        // The plan is made first, as level.solution must not be read after the move below.
        LevelDifficulty::Plan plan = LevelDifficulty::solution_plan(level.solution);
        cases.push_back({std::move(level), std::move(plan)});
    }
    DifficultyLevel filled = test::exact_bridge_level();
    filled.name = "a plan that fills the pit itself";
    // Holds both methods to the same record even where a replay of the log on the original terrain
    // would run differently.
    cases.push_back({std::move(filled), filling_plan({test::assign_at(130, 0, Skill::BUILDER),
                                                      test::release_rate_at(200, 60)})});
    JobPool four_threads(4);
    for (const Case& test_case : cases) {
        const DifficultyLevel& level = test_case.level;
        // The reference, measured with the default arguments. Both methods, each on the caller
        // alone and on four threads, must match it.
        const DifficultyRecord fast = LevelDifficulty::measure(level.spec, level.terrain, test_case.plan);
        EXPECT_TRUE(fast.won) << "case " << level.name;
        for (const Method method : {Method::FAST, Method::LITERAL}) {
            for (JobPool* pool : {&JobPool::caller_only(), &four_threads}) {
                EXPECT_EQ(LevelDifficulty::measure(level.spec, level.terrain, test_case.plan, method, *pool),
                          fast)
                    << "case " << level.name << ", " << (method == Method::FAST ? "fast" : "literal")
                    << " on " << pool->threads() << " threads";
            }
        }
    }
}

// A level file, relative to the source folder where the tests run.
struct LevelPath {
    std::string path;
};

// Lets gtest show the path in a failure message instead of the object's bytes. It stands in the
// unnamed namespace because LevelPath does, and the lookup goes by the argument's namespace.
void PrintTo(const LevelPath& level, std::ostream* os) { *os << level.path; }

// The shipped levels, the fixture campaign and the fixture levels.
std::vector<LevelPath> level_files() {
    std::vector<LevelPath> files;
    for (const char* folder : {"levels", "tests/fixtures/campaign/levels", "tests/fixtures/levels"}) {
        // Lists the folder itself and nothing below it. A missing folder throws here, before any
        // test runs, as the list is built while the tests are registered.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == ".json") files.push_back({entry.path().generic_string()});
        }
    }
    // Directory order is unspecified; sorting keeps the order of the tests the same from run to
    // run.
    std::sort(files.begin(), files.end(),
              [](const LevelPath& a, const LevelPath& b) { return a.path < b.path; });
    return files;
}

std::string test_name(const ::testing::TestParamInfo<LevelPath>& info) {
    std::string name = info.param.path;
    // The cast is needed because isalnum is not defined for negative char values in general, which
    // bytes outside ASCII can be.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

class LevelDifficultyThreads : public ::testing::TestWithParam<LevelPath> {};

TEST_P(LevelDifficultyThreads, RecordIsTheSameOnOneAndOnFourThreads) {
    const LevelFileResult loaded = LevelFile::load(GetParam().path);
    // Ends the test when the file did not load, as the lines below dereference the level.
    ASSERT_TRUE(loaded.level) << loaded.error;
    const LevelSpec spec = LevelLoader::build_spec(*loaded.level);
    const TerrainMask terrain = LevelLoader::build_mask(*loaded.level);
    const LevelDifficulty::Plan plan = LevelDifficulty::solution_plan(loaded.level->solution_commands());
    JobPool four_threads(4);
    const DifficultyRecord one = LevelDifficulty::measure(spec, terrain, plan);
    EXPECT_EQ(LevelDifficulty::measure(spec, terrain, plan, Method::FAST, four_threads), one);
}

INSTANTIATE_TEST_SUITE_P(LevelFiles, LevelDifficultyThreads, ::testing::ValuesIn(level_files()), test_name);

}  // namespace
}  // namespace foldwick
