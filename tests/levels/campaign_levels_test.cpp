/*
 * Checks the shipped levels themselves: their ids, their stored solutions and the rise in
 * difficulty from chapter to chapter. The first two tests load each scene from the source folder,
 * the playground included, and the last one works from the campaign's own tables. The root folder
 * is set once before the tests, because the level paths are asked for after that.
 */
#include <set>

#include <gtest/gtest.h>

#include "level_tools/level_file.h"
#include "level_tools/level_loader.h"
#include "level_tools/level_validator.h"
#include "main/campaign.h"
#include "platform/core/build_info.h"
#include "sim/sim_replay.h"

namespace foldwick {
namespace {

// The shipped levels, read afresh from the source folder.
class CampaignLevelsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Campaign::set_root(BuildInfo::source_dir()); }

    static LevelDefinition load(std::string_view scene) {
        const LevelFileResult loaded = LevelFile::load(Campaign::level_path(scene));
        EXPECT_TRUE(loaded.level) << loaded.error;
        // A level that fails to load is reported above and replaced by an empty one, so the loop
        // goes on to the other scenes. Further failures for the same scene may follow from that.
        return loaded.level.value_or(LevelDefinition{});
    }

    static std::vector<std::string_view> all_scenes() {
        std::vector<std::string_view> scenes(Campaign::SCENES.begin(), Campaign::SCENES.end());
        scenes.push_back(Campaign::PLAYGROUND);
        return scenes;
    }
};

TEST_F(CampaignLevelsTest, IdsAreUniqueAndValid) {
    std::set<std::string> ids;
    for (const std::string_view scene : all_scenes()) {
        const std::string id = load(scene).properties.level_id;
        EXPECT_TRUE(LevelValidator::is_valid_id(id)) << scene << ": " << id;
        // insert() reports false when the id is already in the set, so the scene named is the
        // later of the two.
        EXPECT_TRUE(ids.insert(id).second) << scene << " repeats the id " << id;
    }
}

TEST_F(CampaignLevelsTest, EveryStoredSolutionWinsWithAtLeastTheMasterCount) {
    for (const std::string_view scene : all_scenes()) {
        const LevelDefinition level = load(scene);
        SimReplay replay(LevelSim(LevelLoader::build_spec(level), LevelLoader::build_mask(level)),
                         level.solution_commands());
        // Plays until step() returns false. That alone does not tell a finished level from a
        // refused command, so the error and the end state are both checked below.
        while (replay.step()) {
        }
        EXPECT_EQ(replay.error(), "") << scene;
        EXPECT_TRUE(replay.sim().finished() && replay.sim().is_won()) << scene;
        // Winning is not enough: the solution must also reach the level's master count.
        EXPECT_GE(replay.sim().saved(), level.properties.master_saved) << scene;
    }
}

TEST_F(CampaignLevelsTest, EachChapterIsHarderOnAverageThanTheOneBefore) {
    // Below zero, so that a first chapter with a mean of 0 would still pass.
    double previous_mean = -1.0;
    for (int chapter = 0; chapter < static_cast<int>(Campaign::CHAPTERS.size()); ++chapter) {
        double sum = 0.0;
        for (const int index : Campaign::chapter_indices(chapter)) sum += Campaign::mission(index).difficulty;
        const double mean = sum / Campaign::CHAPTERS[chapter].count;
        // The rise must be strict: after a mean of 3.0 another 3.0 fails. Single missions may
        // still be easier than those of the chapter before.
        EXPECT_GT(mean, previous_mean) << "chapter " << Campaign::CHAPTERS[chapter].numeral;
        previous_mean = mean;
    }
}

}  // namespace
}  // namespace foldwick
