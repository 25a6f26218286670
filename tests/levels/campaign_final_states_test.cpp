#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "level_tools/level_file.h"
#include "level_tools/level_loader.h"
#include "main/campaign.h"
#include "main/progress.h"
#include "main/sha256.h"
#include "platform/core/build_info.h"
#include "sim/sim_replay.h"

namespace foldwick {
namespace {

// Every shipped level's stored solution played to the end leaves a state that
// is kept in a golden file, so that any change in how a state behaves shows up
// here with the record it used to give. FOLDWICK_REGENERATE_GOLDENS=1 (see
// scripts/regenerate-goldens) writes the file anew instead of comparing.
const std::filesystem::path GOLDEN_PATH =
    std::filesystem::path(BuildInfo::source_dir()) / "tests/golden/campaign_final_states.json";

std::vector<std::string_view> all_scenes() {
    std::vector<std::string_view> scenes(Campaign::SCENES.begin(), Campaign::SCENES.end());
    scenes.push_back(Campaign::PLAYGROUND);
    return scenes;
}

// The end of the level's stored solution as a record, or the reason there is none.
nlohmann::ordered_json final_state(std::string_view scene) {
    const LevelFileResult loaded = LevelFile::load(Campaign::level_path(scene));
    if (!loaded.level) return {{"error", loaded.error}};
    const LevelDefinition& level = *loaded.level;
    SimReplay replay(LevelSim(LevelLoader::build_spec(level), LevelLoader::build_mask(level)),
                     level.solution_commands());
    while (replay.step()) {
    }
    if (!replay.error().empty()) return {{"error", replay.error()}};
    const LevelSim& sim = replay.sim();
    return {
        {"ticks", sim.tick_count()},
        {"saved", sim.saved()},
        {"lost", sim.lost()},
        {"terrain_sha256", Sha256::hex_digest(sim.mask().bytes())},
        {"digest", Progress::digest(sim)},
    };
}

nlohmann::ordered_json all_final_states() {
    nlohmann::ordered_json states = nlohmann::ordered_json::object();
    for (const std::string_view scene : all_scenes()) states[std::string(scene)] = final_state(scene);
    return states;
}

bool regenerating() {
    const char* flag = std::getenv("FOLDWICK_REGENERATE_GOLDENS");
    return flag != nullptr && std::string_view(flag) == "1";
}

TEST(CampaignFinalStates, EveryStoredSolutionEndsInItsGoldenState) {
    Campaign::set_root(BuildInfo::source_dir());
    const nlohmann::ordered_json actual = all_final_states();
    if (regenerating()) {
        std::ofstream(GOLDEN_PATH) << actual.dump(2) << '\n';
        GTEST_SKIP() << "wrote " << GOLDEN_PATH;
    }
    std::ifstream file(GOLDEN_PATH);
    ASSERT_TRUE(file) << "no golden file " << GOLDEN_PATH;
    const nlohmann::json expected = nlohmann::json::parse(file, nullptr, false);
    ASSERT_FALSE(expected.is_discarded()) << GOLDEN_PATH << " is not JSON";
    EXPECT_EQ(expected.size(), actual.size()) << "levels in the golden file";
    for (const auto& [scene, record] : actual.items()) {
        const nlohmann::json wanted = expected.value(scene, nlohmann::json());
        EXPECT_TRUE(wanted == nlohmann::json(record))
            << scene << "\n  expected " << wanted.dump() << "\n  actual   " << record.dump();
    }
}

}  // namespace
}  // namespace foldwick
