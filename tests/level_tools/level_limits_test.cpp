#include "level_tools/level_limits.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level_tools/level_difficulty.h"
#include "level_tools/level_file.h"
#include "level_tools/level_loader.h"
#include "level_tools/level_validator.h"
#include "sim/sim_const.h"
#include "sim/sim_replay.h"

namespace foldwick {
namespace {

// Ticks played with the level's solution: beyond the longest fall from the
// margin above a level and the slowest trap's rearm.
constexpr int PLAYED_TICKS = 5000;

struct LimitCase {
    const char* file;
    std::vector<std::string> problems;
    // Mimbles released and lost within PLAYED_TICKS.
    int spawned;
    int lost;
};

const LimitCase LIMIT_CASES[] = {
    {"markers_at_margins.json",
     {"Líheň na (-8192, -8192) je mimo level.", "Líheň na (8391, 8291) je mimo level.",
      "Líheň na (100, -8192) je mimo level.", "Líheň na (100, 8291) je mimo level.",
      "Líheň na (-8192, 50) je mimo level.", "Líheň na (8391, 50) je mimo level.",
      "Líheň na (-8192, 8291) je mimo level.", "Líheň na (8391, -8192) je mimo level.",
      "Východ na (-8192, 8291) je mimo level.", "Východ na (8391, -8192) je mimo level.",
      "Past na (-8192, -8192) je mimo level.", "Past na (-8192, 50) je mimo level.",
      "Past na (8391, 50) je mimo level.", "Past na (8391, -8192) je mimo level."},
     64,
     64},
    {"counts_at_limits.json", {}, 42, 12},
    {"traps_at_limits.json", {"Past na (150, 90) zakrývá východ."}, 100, 100},
};

// Levels at the edges of what LevelLimits accepts, markers as far out as it lets
// them, counts, stocks, time limit and traps at their limits: the validator, the
// simulation and the difficulty measure stay inside the grid and never overflow.
// The sanitizer build runs them with every finding fatal.
TEST(LevelLimits, LevelsAtTheLimitsValidatePlayAndMeasure) {
    for (const LimitCase& c : LIMIT_CASES) {
        const std::string path = std::string("tests/fixtures/hostile/") + c.file;
        const LevelFileResult file = LevelFile::load(path);
        ASSERT_TRUE(file.level) << file.error;
        EXPECT_EQ(LevelValidator::problems_for(*file.level), c.problems) << c.file;

        const LevelSpec spec = LevelLoader::build_spec(*file.level);
        const TerrainMask terrain = LevelLoader::build_mask(*file.level);
        const std::vector<CommandRecord> solution = file.level->solution_commands();
        SimReplay replay(LevelSim(spec, terrain.copy()), solution, SimReplay::Rules::LENIENT);
        while (replay.sim().tick_count() < PLAYED_TICKS && replay.step()) {
        }
        EXPECT_TRUE(replay.error().empty()) << c.file << ": " << replay.error();
        EXPECT_EQ(replay.sim().spawned(), c.spawned) << c.file;
        EXPECT_EQ(replay.sim().lost(), c.lost) << c.file;

        const DifficultyRecord record =
            LevelDifficulty::measure(spec, terrain, LevelDifficulty::solution_plan(solution));
        EXPECT_EQ(record.time_limit_ticks, spec.time_limit_seconds * SimConst::TICKS_PER_SECOND) << c.file;
        EXPECT_EQ(record.actions, static_cast<int>(solution.size())) << c.file;
        EXPECT_TRUE(record.index >= 0 && record.index <= 100) << c.file;
    }
}

}  // namespace
}  // namespace foldwick
