#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "level_tools/level_difficulty.h"
#include "level_tools/level_file.h"
#include "level_tools/level_loader.h"
#include "main/campaign.h"
#include "platform/core/build_info.h"
#include "sim/sim_replay.h"

namespace foldwick {
namespace {

// The least slack, in ticks, that every action of a stored solution must have:
// the first three chapters leave room for a player still learning, the last asks more.
constexpr int LEARNING_WINDOW = 10;
constexpr int LAST_CHAPTER_WINDOW = 6;

int fair_window(int mission_index) {
    return Campaign::chapter_of(mission_index) == 3 ? LAST_CHAPTER_WINDOW : LEARNING_WINDOW;
}

// Commands of a stored solution that only make sense together, such as a
// builder given brick after brick or a blocker that is then given the bomb:
// shifting one of them alone says nothing about the player, so the whole
// chain is shifted instead. Positions are those of the solution's commands.
struct LinkedChain {
    std::string_view scene;
    std::vector<int> commands;
};

const std::vector<LinkedChain> LINKED_CHAINS = {
    {"levels/level_dlouha_lavka", {0, 2, 3, 5}},
    {"levels/level_dve_lihne", {2, 5}},
};

// A level as the campaign ships it, with its stored solution.
struct ShippedLevel {
    LevelSpec spec;
    TerrainMask terrain;
    std::vector<CommandRecord> solution;
};

ShippedLevel load(std::string_view scene) {
    const LevelFileResult loaded = LevelFile::load(Campaign::level_path(scene));
    EXPECT_TRUE(loaded.level) << loaded.error;
    const LevelDefinition level = loaded.level.value_or(LevelDefinition{});
    return {LevelLoader::build_spec(level), LevelLoader::build_mask(level), level.solution_commands()};
}

bool wins_with_chain_shifted(const ShippedLevel& level, const std::vector<int>& chain, int shift) {
    std::vector<CommandRecord> commands = level.solution;
    for (const int index : chain) {
        commands[index].tick += shift;
        if (commands[index].tick < 0) return false;
    }
    std::stable_sort(commands.begin(), commands.end(),
                     [](const CommandRecord& a, const CommandRecord& b) { return a.tick < b.tick; });
    SimReplay replay(LevelSim(level.spec, level.terrain.copy()), std::move(commands));
    while (replay.step()) {
    }
    const LevelSim& sim = replay.sim();
    return replay.error().empty() && replay.commands_remaining() == 0 && sim.finished() && sim.is_won() &&
           sim.saved() >= level.spec.save_required;
}

// How many ticks, around the planned ones, the whole chain could start at and still win.
int chain_window(const ShippedLevel& level, const std::vector<int>& chain) {
    int width = 1;
    for (const int direction : {-1, 1}) {
        for (int shift = 1; shift <= LevelDifficulty::MAX_SHIFT; ++shift) {
            if (!wins_with_chain_shifted(level, chain, shift * direction)) break;
            ++width;
        }
    }
    return width;
}

class CampaignTimingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Campaign::set_root(BuildInfo::source_dir()); }
};

TEST_F(CampaignTimingTest, EveryActionOutsideALinkedChainHasAFairWindow) {
    for (int index = 0; index < Campaign::count(); ++index) {
        const std::string_view scene = Campaign::SCENES[index];
        const ShippedLevel level = load(scene);
        const DifficultyRecord record = LevelDifficulty::measure(
            level.spec, level.terrain, LevelDifficulty::solution_plan(level.solution));
        ASSERT_EQ(record.log, level.solution) << scene << ": the solution is played as stored";
        std::set<int> linked;
        for (const LinkedChain& chain : LINKED_CHAINS) {
            if (chain.scene == scene) linked.insert(chain.commands.begin(), chain.commands.end());
        }
        for (int command = 0; command < static_cast<int>(record.windows.size()); ++command) {
            if (linked.count(command) > 0) continue;
            EXPECT_GE(record.windows[command], fair_window(index))
                << scene << ": command " << command << " at tick " << record.log[command].tick;
        }
    }
}

TEST_F(CampaignTimingTest, EveryLinkedChainShiftedWholeHasAFairWindow) {
    for (const LinkedChain& chain : LINKED_CHAINS) {
        const int index = Campaign::index_of_scene(chain.scene);
        ASSERT_GE(index, 0) << chain.scene;
        const int window = chain_window(load(chain.scene), chain.commands);
        EXPECT_GE(window, fair_window(index)) << chain.scene;
    }
}

}  // namespace
}  // namespace foldwick
