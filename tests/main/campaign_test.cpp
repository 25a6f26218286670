/*
 * Checks how Campaign turns level files into mission records and what it derives from them:
 * numbered titles, chapters, star thresholds and error texts. The root folder is shared static
 * state, so the fixture sets it before each test and puts the packaged data back afterwards. Tests
 * that need missing or damaged files build a folder of their own and switch the root to it before
 * their first lookup, because records are kept once read.
 */
#include "main/campaign.h"

#include <filesystem>
#include <fstream>
#include <ostream>

#include <gtest/gtest.h>

#include "platform/core/build_info.h"
#include "platform/core/packaged_data.h"

namespace foldwick {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// MissionInfo and not in the unnamed one below; without it a failed comparison would print raw
// bytes.
void PrintTo(const MissionInfo& info, std::ostream* out) {
    *out << "{id " << info.id << ", title " << info.title << ", scene " << info.scene << ", mimbles "
         << info.mimbles << ", required " << info.required << ", master " << info.master << ", difficulty "
         << info.difficulty << ", introduces " << info.introduces << "}";
}

namespace {

const std::filesystem::path FIXTURE =
    std::filesystem::path(BuildInfo::source_dir()) / "tests/fixtures/campaign";

// Copies the fixture campaign to a folder of its own, so a test may remove files.
std::filesystem::path copy_of_fixture(const std::string& name) {
    std::filesystem::path copy = std::filesystem::temp_directory_path() / name;
    // Clears what an earlier run left under the same name; the recursive copy below would
    // otherwise fail on files that already exist.
    std::filesystem::remove_all(copy);
    std::filesystem::copy(FIXTURE, copy, std::filesystem::copy_options::recursive);
    return copy;
}

MissionInfo counts(int required, int master) {
    MissionInfo info;
    info.required = required;
    info.master = master;
    return info;
}

class CampaignTest : public ::testing::Test {
protected:
    void SetUp() override { Campaign::set_root(FIXTURE); }
    void TearDown() override { Campaign::set_root(PackagedData::root()); }
};

TEST_F(CampaignTest, ReadsTheStoredPropertiesAndDefaultsTheRest) {
    struct Case {
        int index;
        MissionInfo expected;
    };
    // Values follow the member order id, title, scene, mimbles, required, master, difficulty,
    // introduces: mission 2 has 15 mimbles, requires 10 and has a master count of 15. Missions 6
    // and 23 show that a property the level does not store comes out as 0 or empty.
    const Case cases[] = {
        {2, {"miner", "Horník", "levels/level_miner", 15, 10, 15, 8, "Horník prokope šikmou chodbu."}},
        {6, {"prvni-krok", "První krok", "levels/level_01", 20, 10, 0, 0, ""}},
        {23, {"origami-finale", "Papírové finále", "levels/level_origami_finale", 60, 45, 55, 13, ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(Campaign::mission(c.index), c.expected) << "case " << c.index;
    EXPECT_EQ(Campaign::playground(),
              (MissionInfo{"playground", "Hřiště", "levels/level_playground", 20, 0, 0, 0, ""}));
}

TEST_F(CampaignTest, EveryMissionHasItsOwnIdAndScene) {
    ASSERT_EQ(Campaign::missions().size(), 24u);
    for (int index = 0; index < Campaign::count(); ++index) {
        // Looking the record up again by its id and by its scene must lead back to the same index,
        // which fails as soon as two missions share either.
        const MissionInfo& info = Campaign::mission(index);
        EXPECT_EQ(info.scene, Campaign::SCENES[index]) << "case " << index;
        EXPECT_EQ(Campaign::index_of(info.id), index) << "case " << index;
        EXPECT_EQ(Campaign::index_of_scene(info.scene), index) << "case " << index;
    }
}

TEST_F(CampaignTest, LookupsOutsideTheListFindNothing) {
    EXPECT_EQ(Campaign::index_of("playground"), -1);
    EXPECT_EQ(Campaign::index_of("neznama-mise"), -1);
    EXPECT_EQ(Campaign::index_of_scene(Campaign::PLAYGROUND), -1);
    EXPECT_EQ(Campaign::index_of_scene("levels/level_neznamy"), -1);
    // The nearest indices on both sides of the valid range 0 to 23; they give a default record,
    // not a failure.
    for (int index : {-1, 24}) {
        EXPECT_EQ(Campaign::mission(index), MissionInfo{}) << "case " << index;
    }
}

TEST_F(CampaignTest, DisplayTitles) {
    struct Case {
        const char* id;
        const char* expected;
    };
    // The number is the index plus one, so mission 13 shows as 14. The playground has a title but
    // no number, and an unknown id is returned unchanged.
    const Case cases[] = {
        {"hladova-kytka", "14 · Hladová kytka"},
        {"dira-v-louce", "1 · Díra v louce"},
        {"playground", "Hřiště"},
        {"neznama-mise", "neznama-mise"},
    };
    for (const Case& c : cases) EXPECT_EQ(Campaign::display_title(c.id), c.expected) << "case " << c.id;
}

TEST_F(CampaignTest, Chapters) {
    struct Case {
        int index;
        int chapter;
    };
    // Picked at the edges: 6 is the last index of chapter 0, 7 the first of chapter 1, 13 the
    // first after chapter 1 ends at 12, and indices outside the list give -1.
    const Case cases[] = {{0, 0}, {6, 0}, {7, 1}, {13, 2}, {23, 3}, {24, -1}, {-1, -1}};
    for (const Case& c : cases) EXPECT_EQ(Campaign::chapter_of(c.index), c.chapter) << "case " << c.index;

    EXPECT_EQ(Campaign::chapter_title(0), "I. Papírová louka");
    EXPECT_EQ(Campaign::chapter_title(3), "IV. Bouřková hora");
    EXPECT_EQ(Campaign::chapter_indices(1), (std::vector<int>{7, 8, 9, 10, 11, 12}));
    EXPECT_TRUE(Campaign::chapter_indices(4).empty());
    EXPECT_EQ(Campaign::chapter_title(-1), "");
}

TEST_F(CampaignTest, ChaptersCoverTheListWithoutGaps) {
    std::vector<int> all;
    for (int chapter = 0; chapter < static_cast<int>(Campaign::CHAPTERS.size()); ++chapter) {
        for (int index : Campaign::chapter_indices(chapter)) all.push_back(index);
    }
    ASSERT_EQ(static_cast<int>(all.size()), Campaign::count());
    for (int index = 0; index < Campaign::count(); ++index) EXPECT_EQ(all[index], index) << "case " << index;
}

TEST_F(CampaignTest, StarThresholdsAndStars) {
    struct Case {
        const char* name;
        MissionInfo info;
        std::array<int, 3> thresholds;
        int saved;
        int stars;
    };
    // The first threshold is the required count, the third the master count but never below the
    // required one, the second their midpoint rounded up: 10 and 15 give 12.5, so 13. Stars count
    // the thresholds reached: 12 saved reaches only 10 and earns one, 13 earns two. When all three
    // are equal, reaching one earns all three stars, even with 0 saved of 0 required.
    const Case cases[] = {
        {"R 10 M 15, 9 saved", counts(10, 15), {10, 13, 15}, 9, 0},
        {"R 10 M 15, 12 saved", counts(10, 15), {10, 13, 15}, 12, 1},
        {"R 10 M 15, 13 saved", counts(10, 15), {10, 13, 15}, 13, 2},
        {"R 10 M 15, 15 saved", counts(10, 15), {10, 13, 15}, 15, 3},
        {"R 10 M 11", counts(10, 11), {10, 11, 11}, 11, 3},
        {"R 0 without master, 0 saved", counts(0, 0), {0, 0, 0}, 0, 3},
        {"master below R", counts(9, 5), {9, 9, 9}, 9, 3},
        {"level storing no master", Campaign::mission(1), {6, 6, 6}, 6, 3},
        {"level storing R 10 M 15", Campaign::mission(2), {10, 13, 15}, 13, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Campaign::star_thresholds(c.info), c.thresholds) << "case " << c.name;
        EXPECT_EQ(Campaign::stars_for(c.info, c.saved), c.stars) << "case " << c.name;
    }
}

TEST_F(CampaignTest, ReadsTheLevelsOnceAndSharesTheRecords) {
    Campaign::set_root(copy_of_fixture("foldwick_campaign_once"));
    const std::vector<MissionInfo>& first = Campaign::missions();
    // Reads the playground while its file still exists, and copies the title so that the later
    // check does not compare a record with itself.
    std::string title = Campaign::playground().title;
    std::filesystem::remove_all(Campaign::root() / "levels");

    EXPECT_EQ(&Campaign::missions(), &first);
    EXPECT_EQ(Campaign::mission(13).title, "Hladová kytka");
    EXPECT_EQ(Campaign::playground().title, title);
}

TEST_F(CampaignTest, MissingOrBrokenLevelsGiveDefaultRecordsAndAnError) {
    std::filesystem::path broken = std::filesystem::temp_directory_path() / "foldwick_campaign_broken";
    std::filesystem::remove_all(broken);
    std::filesystem::create_directories(broken / "levels");
    // Cut off after the key, so it cannot be parsed; every other level file is simply absent.
    std::ofstream(broken / "levels/level_miner.json") << "{\"format\": 1, \"root\": ";
    Campaign::set_root(broken);

    for (int index = 0; index < Campaign::count(); ++index) {
        MissionInfo expected;
        expected.scene = std::string(Campaign::SCENES[index]);
        EXPECT_EQ(Campaign::mission(index), expected) << "case " << index;
    }
    for (std::string_view scene : {Campaign::PLAYGROUND, std::string_view("levels/level_miner")}) {
        Campaign::MissionRead read = Campaign::read_mission(scene);
        EXPECT_EQ(read.info.scene, scene);
        EXPECT_NE(read.error.find(Campaign::level_path(scene).filename().string()), std::string::npos)
            << "case " << scene << ": " << read.error;
    }
}

TEST_F(CampaignTest, ALevelWithoutAStoredTitleHasAnEmptyTitle) {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "foldwick_campaign_untitled";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "levels");
    std::ofstream(root / "levels/level_brod.json")
        << R"({"format": 1, "root": {"type": "LevelDefinition", "properties": {"level_id": "brod"}}})";
    Campaign::set_root(root);

    const Campaign::MissionRead read = Campaign::read_mission("levels/level_brod");
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.info.id, "brod");
    EXPECT_EQ(read.info.title, "");
    std::filesystem::remove_all(root);
}

TEST_F(CampaignTest, ReadErrorsAreEmptyForGoodLevels) {
    EXPECT_EQ(Campaign::read_mission("levels/level_miner").error, "");
    EXPECT_EQ(Campaign::level_path("levels/level_01"), FIXTURE / "levels/level_01.json");
}

}  // namespace
}  // namespace foldwick
