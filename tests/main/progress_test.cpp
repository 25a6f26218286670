/*
 * Covers Progress, the store of mission results, from its JSON body to the files on disk.
 * from_dict cleans whatever it is given, and the recording and suspending calls change the state
 * that the unlocking, star and next-mission queries read. save() and load_from() carry that state
 * through SaveFile, which adds a header line and keeps the previous file as a backup. Missions are
 * looked up in Campaign, whose root the fixture points at test data. The second fixture suspends a
 * real simulation and restores it by replaying its commands on a level file that may have changed.
 */
#include "main/progress.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level_tools/level_file.h"
#include "level_tools/level_loader.h"
#include "level_tools/whole_file.h"
#include "main/campaign.h"
#include "main/sha256.h"
#include "platform/core/build_info.h"
#include "platform/core/packaged_data.h"
#include "sim/sim_replay.h"
#include "support/level_fixture.h"
#include "support/temp_folder.h"

namespace foldwick {

// GoogleTest finds PrintTo through the argument's namespace, so it has to stand in foldwick itself
// and not in the unnamed namespace below. Without it a failed comparison would print raw bytes.
void PrintTo(const MissionEntry& entry, std::ostream* out) {
    *out << "{completed " << entry.completed << ", best_saved " << entry.best_saved << ", best_ticks "
         << entry.best_ticks << ", plays " << entry.plays << ", wins " << entry.wins << ", fails "
         << entry.fails << "}";
}

void PrintTo(const ResultInfo& result, std::ostream* out) { *out << result.to_dict().dump(); }

namespace {

using nlohmann::json;

const std::filesystem::path FIXTURE =
    std::filesystem::path(BuildInfo::source_dir()) / "tests/fixtures/campaign";
constexpr const char* PLAYGROUND_ID = "playground";

std::string id_at(int index) { return Campaign::mission(index).id; }

std::string read_text(const std::filesystem::path& path) { return WholeFile::read(path).value_or(""); }

// Binary mode keeps the bytes as given. The temporary stream closes at the end of the statement,
// so the text is in the file when the function returns.
void write_text(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The body line of a stored file.
std::string body_of(const std::filesystem::path& path) {
    const std::string text = read_text(path);
    // Skips the header line, and the length below leaves out the closing newline: for "{h}\n{b}\n"
    // the start is 4 and the length 8 - 4 - 1 = 3, which gives "{b}".
    const std::size_t start = text.find('\n') + 1;
    return text.substr(start, text.size() - start - 1);
}

class ProgressTest : public ::testing::Test {
protected:
    // The campaign root is shared by the whole process, so TearDown puts the packaged data back
    // for whatever test runs next.
    void SetUp() override { Campaign::set_root(FIXTURE); }
    void TearDown() override { Campaign::set_root(PackagedData::root()); }

    // A store in which the missions at `indices` are won with their required count.
    static Progress with_completed(std::initializer_list<int> indices, const std::string& last_mission = "") {
        json missions = json::object();
        for (int index : indices) {
            missions[id_at(index)] = {{"completed", true}, {"best_saved", Campaign::mission(index).required}};
        }
        Progress progress;
        progress.from_dict({{"missions", missions}, {"last_mission", last_mission}});
        return progress;
    }

    static std::vector<int> all_missions() {
        std::vector<int> indices;
        for (int index = 0; index < Campaign::count(); ++index) indices.push_back(index);
        return indices;
    }

    test::TempFolder folder;
};

TEST_F(ProgressTest, ANewStoreOffersOnlyTheFirstMission) {
    const Progress progress = Progress::load_from(folder / "progress.json");
    EXPECT_EQ(progress.load_status(), SaveFile::Status::MISSING);
    EXPECT_TRUE(progress.is_unlocked(0));
    EXPECT_FALSE(progress.is_unlocked(1));
    EXPECT_EQ(progress.furthest_completed(), -1);
    EXPECT_EQ(progress.next_mission_index(), 0);
    EXPECT_FALSE(progress.playground_unlocked());
    // 21 is three stars for each of the chapter's seven missions; the chapters with 18 and 15
    // further down have six and five.
    EXPECT_EQ(progress.chapter_stars(0), std::make_pair(0, 21));
    EXPECT_EQ(progress.completed_count(), 0);
    EXPECT_EQ(progress.entry(id_at(0)), MissionEntry{});
    EXPECT_TRUE(progress.missions().empty()) << "asking for an entry must not create one";
    EXPECT_FALSE(progress.has_suspended());
}

// Open are the missions up to one past the furthest win, gaps included: with only mission 5 won, 0
// to 6 are open and 7 is not. Negative indices count as open, while an index past the campaign
// opens only through the setting.
TEST_F(ProgressTest, UnlockingFollowsTheFurthestCompletedMission) {
    struct Case {
        const char* name;
        std::initializer_list<int> completed;
        bool unlock_all;
        std::initializer_list<int> unlocked;
        std::initializer_list<int> locked;
    };
    const Case cases[] = {
        {"nothing won", {}, false, {-5, -1, 0}, {1, 2, 23, 24}},
        {"only mission 5, with a gap before it", {5}, false, {0, 1, 2, 3, 4, 5, 6}, {7, 8, 24}},
        {"chapter I won", {0, 1, 2, 3, 4, 5, 6}, false, {6, 7}, {8, 24}},
        {"all won", {}, false, {}, {}},
        {"the setting opens every index", {}, true, {0, 1, 12, 23, 24, 100}, {}},
    };
    for (const Case& c : cases) {
        const Progress progress = with_completed(c.completed);
        for (int index : c.unlocked)
            EXPECT_TRUE(progress.is_unlocked(index, c.unlock_all)) << c.name << " " << index;
        for (int index : c.locked)
            EXPECT_FALSE(progress.is_unlocked(index, c.unlock_all)) << c.name << " " << index;
    }
    // With all 24 missions won the furthest is 23, and 24 stays locked because it names no
    // mission.
    Progress all;
    json missions = json::object();
    for (int index : all_missions()) missions[id_at(index)] = {{"completed", true}};
    all.from_dict({{"missions", missions}});
    EXPECT_TRUE(all.is_unlocked(23));
    EXPECT_FALSE(all.is_unlocked(24));
    EXPECT_EQ(all.furthest_completed(), 23);
}

// The lowest open mission without a win comes next, so a lone win of mission 5 still leads to 0.
// Once all are won it falls back to the mission played last, and to 0 if that was the playground
// or nothing.
TEST_F(ProgressTest, NextMissionIsTheFirstOpenOneNotYetWon) {
    struct Case {
        const char* name;
        std::vector<int> completed;
        std::string last_mission;
        bool unlock_all;
        int expected;
    };
    std::vector<int> all = all_missions();
    const Case cases[] = {
        {"new store", {}, "", false, 0},
        {"first three won", {0, 1, 2}, id_at(2), false, 3},
        {"only mission 5 won", {5}, id_at(5), false, 0},
        {"gap closed by the setting", {0, 1, 2, 3}, "", true, 4},
        {"all won, a mission played last", all, id_at(9), false, 9},
        {"all won, the playground played last", all, PLAYGROUND_ID, false, 0},
        {"all won, nothing played", all, "", false, 0},
    };
    for (const Case& c : cases) {
        json missions = json::object();
        for (int index : c.completed) missions[id_at(index)] = {{"completed", true}};
        Progress progress;
        progress.from_dict({{"missions", missions}, {"last_mission", c.last_mission}});
        EXPECT_EQ(progress.next_mission_index(c.unlock_all), c.expected) << "case " << c.name;
    }
}

TEST_F(ProgressTest, PlaygroundOpensWithChapterOneOrTheSetting) {
    EXPECT_TRUE(with_completed({0, 1, 2, 3, 4, 5, 6}).playground_unlocked());
    // Seven wins as well, but mission 6 of the first chapter is missing, so the number of wins
    // does not decide.
    EXPECT_FALSE(with_completed({0, 1, 2, 3, 4, 5, 7}).playground_unlocked());
    EXPECT_TRUE(with_completed({}).playground_unlocked(true));
}

TEST_F(ProgressTest, StarsCountOnlyCompletedMissionsOfTheCampaign) {
    // Mission 2 of the fixture needs 10, with 15 for the third star: thresholds 10, 13, 15.
    struct Case {
        bool completed;
        int best_saved;
        int expected;
    };
    // A win below the required 10 earns nothing, and neither does a count of 15 without a win.
    // Stars need both.
    const Case cases[] = {{true, 9, 0}, {true, 12, 1}, {true, 13, 2}, {true, 15, 3}, {false, 15, 0}};
    for (const Case& c : cases) {
        Progress progress;
        progress.from_dict(
            {{"missions", {{id_at(2), {{"completed", c.completed}, {"best_saved", c.best_saved}}}}}});
        EXPECT_EQ(progress.stars(2), c.expected)
            << "case " << c.best_saved << (c.completed ? " won" : " not won");
    }

    Progress progress;
    // Missions 2 and 6 belong to the first chapter and give 2 + 3 stars, mission 7 lies in the
    // second and gives 3. The playground and the unknown id are won in the store too, but count
    // neither for stars nor among the completed.
    progress.from_dict({{"missions",
                         {{id_at(2), {{"completed", true}, {"best_saved", 13}}},
                          {id_at(6), {{"completed", true}, {"best_saved", 10}}},
                          {id_at(7), {{"completed", true}, {"best_saved", 30}}},
                          {PLAYGROUND_ID, {{"completed", true}, {"best_saved", 20}}},
                          {"neznama-mise", {{"completed", true}}}}}});
    EXPECT_EQ(progress.chapter_stars(0), std::make_pair(2 + 3, 21));
    EXPECT_EQ(progress.chapter_stars(1), std::make_pair(3, 18));
    EXPECT_EQ(progress.chapter_stars(3), std::make_pair(0, 15));
    EXPECT_EQ(progress.completed_count(), 3);
    for (int index : {-1, 24}) EXPECT_EQ(progress.stars(index), 0) << "case " << index;
}

// A bad value costs only itself. Counts lose their fraction, are raised to 0 and are held at
// INT_MAX: 5000000000 becomes 2147483647, where a plain cut to 32 bits would leave 705032704.
// Text, booleans, null and arrays count as 0.
TEST_F(ProgressTest, CleaningFallsBackValueByValue) {
    struct Case {
        const char* name;
        json stored;
        int expected;
    };
    const Case counts[] = {
        {"integer", 12, 12},
        {"negative", -3, 0},
        {"real truncated", 7.9, 7},
        {"negative real", -7.9, 0},
        {"text", "2", 0},
        {"boolean", true, 0},
        {"null", nullptr, 0},
        {"array", json::array({3}), 0},
        {"huge integer held at the limit", 5000000000LL, INT_MAX},
        {"huge unsigned held at the limit", 18446744073709551615ULL, INT_MAX},
        {"huge real held at the limit", 1e300, INT_MAX},
    };
    for (const Case& c : counts) {
        for (const char* key : {"best_saved", "best_ticks", "plays", "wins", "fails"}) {
            const MissionEntry entry = MissionEntry::from_dict({{key, c.stored}});
            const json cleaned = entry.to_dict();
            EXPECT_EQ(cleaned[key], c.expected) << "case " << c.name << " in " << key;
        }
    }
    // Here an expected 1 means won. Only a JSON boolean is believed, so the number 1 does not make
    // a mission won.
    const Case completed[] = {{"true", true, 1}, {"false", false, 0}, {"text", "yes", 0}, {"number", 1, 0}};
    for (const Case& c : completed) {
        EXPECT_EQ(MissionEntry::from_dict({{"completed", c.stored}}).completed, c.expected == 1)
            << "case " << c.name;
    }
}

// An entry that is no object is dropped, as b and c are, while the empty object d stays with
// zeros. Unknown keys such as extra do not come back out.
TEST_F(ProgressTest, CleaningTheStoredBody) {
    Progress progress;
    progress.from_dict(
        {{"last_mission", id_at(4)},
         {"missions",
          {{"a", {{"plays", -3}, {"best_saved", 7.9}, {"completed", "yes"}, {"wins", "2"}, {"extra", 5}}},
           {"b", 17},
           {"c", "text"},
           {"d", json::object()}}}});
    EXPECT_EQ(progress.entry("a"),
              (MissionEntry{.completed = false, .best_saved = 7, .plays = 0, .wins = 0}));
    EXPECT_EQ(
        progress.to_dict()["missions"],
        json::parse(R"({"a": {"best_saved": 7, "best_ticks": 0, "completed": false, "fails": 0, "plays": 0,
                                    "wins": 0},
                              "d": {"best_saved": 0, "best_ticks": 0, "completed": false, "fails": 0, "plays": 0,
                                    "wins": 0}})"));
    EXPECT_EQ(progress.last_mission(), id_at(4));

    const json empty_body = {
        {"last_mission", ""}, {"missions", json::object()}, {"suspended", json::object()}};
    // The same store takes every damaged body in turn, so an empty result also shows that
    // from_dict replaces earlier contents, here the entries a and d, instead of merging.
    for (const json& damaged :
         {json(nullptr), json::array({1}), json("text"),
          json{{"missions", json::array()}, {"last_mission", 12}, {"suspended", "x"}}}) {
        progress.from_dict(damaged);
        EXPECT_EQ(progress.to_dict(), empty_body) << "case " << damaged.dump();
    }
}

// Only types are looked at here; whether the digest fits a state comes out at restoring. saved_at
// may be missing or wrong without costing the record, and a tick written as 12.0 passes as a
// number.
TEST_F(ProgressTest, ASuspendedRecordIsKeptOnlyWhenItsKeysHaveTheirTypes) {
    const json good = {
        {"mission", "m"}, {"tick", 12}, {"commands", json::array()}, {"digest", "d"}, {"saved_at", 7}};
    struct Case {
        const char* name;
        const char* key;
        json value;  // null removes the key
        bool kept;
    };
    const Case cases[] = {
        {"complete", nullptr, nullptr, true},
        {"no digest", "digest", nullptr, false},
        {"digest as a number", "digest", 5, false},
        {"no mission", "mission", nullptr, false},
        {"mission as a number", "mission", 3, false},
        {"tick as text", "tick", "12", false},
        {"tick as a real", "tick", 12.0, true},
        {"commands as an object", "commands", json::object(), false},
        {"no saved_at", "saved_at", nullptr, true},
        {"saved_at as text", "saved_at", "now", true},
    };
    for (const Case& c : cases) {
        json stored = good;
        if (c.key != nullptr && c.value.is_null()) stored.erase(c.key);
        if (c.key != nullptr && !c.value.is_null()) stored[c.key] = c.value;
        Progress progress;
        progress.from_dict({{"suspended", stored}});
        EXPECT_EQ(progress.has_suspended(), c.kept) << "case " << c.name;
    }
}

TEST_F(ProgressTest, StartingCountsAPlayAndForgetsAnySuspendedMission) {
    Progress progress;
    progress.suspend(id_at(1), test::LevelFixture().sim());
    progress.record_start(id_at(3));
    progress.record_start(id_at(3));
    EXPECT_EQ(progress.entry(id_at(3)).plays, 2);
    EXPECT_EQ(progress.last_mission(), id_at(3));
    EXPECT_FALSE(progress.has_suspended());
}

// Fewer ticks decide only between equal counts: 8 saved in 2000 ticks beats 7 in 900, and 5 in 100
// does not beat 8 in 900. A first win is reported as such and not as a new best. A win with nobody
// saved does not exceed the zero best, so its 300 ticks are not kept either.
TEST_F(ProgressTest, RecordingResults) {
    struct Attempt {
        std::string id;
        int saved;
        bool won;
        int ticks;
    };
    struct Case {
        const char* name;
        std::vector<int> completed_before;
        std::vector<Attempt> earlier;
        Attempt attempt;
        // Filled by position: first win, new best, next unlocked, stars before, stars now, fails.
        // The stars belong to the best result, so a worse win after 8 saved reports 3 and 3.
        ResultInfo expected;
        // By position too: completed, best saved, best ticks, plays, wins, fails. Plays stay 0
        // because record_start is what counts them.
        MissionEntry entry_after;
    };
    // Mission 0 needs 5, with 8 for the third star: thresholds 5, 7, 8.
    const std::string first = id_at(0);
    // The next mission counts as unlocked only if this win opened it. With 7 won, mission 4 was
    // open before the win of 3; mission 23 has no successor, and the playground is outside the
    // campaign.
    const Case cases[] = {
        {"first win", {}, {}, {first, 7, true, 900}, {true, false, true, 0, 2, 0}, {true, 7, 900, 0, 1, 0}},
        {"a loss", {}, {}, {first, 2, false, 400}, {false, false, false, 0, 0, 1}, {false, 0, 0, 0, 0, 1}},
        {"win after a loss",
         {},
         {{first, 2, false, 400}},
         {first, 5, true, 900},
         {true, false, true, 0, 1, 1},
         {true, 5, 900, 0, 1, 1}},
        {"same count in fewer ticks",
         {},
         {{first, 7, true, 900}},
         {first, 7, true, 800},
         {false, true, false, 2, 2, 0},
         {true, 7, 800, 0, 2, 0}},
        {"same count in more ticks",
         {},
         {{first, 7, true, 900}},
         {first, 7, true, 1000},
         {false, false, false, 2, 2, 0},
         {true, 7, 900, 0, 2, 0}},
        {"more saved",
         {},
         {{first, 7, true, 900}},
         {first, 8, true, 2000},
         {false, true, false, 2, 3, 0},
         {true, 8, 2000, 0, 2, 0}},
        {"a worse win",
         {},
         {{first, 8, true, 900}},
         {first, 5, true, 100},
         {false, false, false, 3, 3, 0},
         {true, 8, 900, 0, 2, 0}},
        {"a win with nobody saved keeps the zero best",
         {},
         {},
         {first, 0, true, 300},
         {true, false, true, 0, 0, 0},
         {true, 0, 0, 0, 1, 0}},
        {"the playground",
         {},
         {},
         {PLAYGROUND_ID, 12, true, 500},
         {true, false, false, 0, 0, 0},
         {true, 12, 500, 0, 1, 0}},
        {"mission 3 while 7 is won",
         {7},
         {},
         {id_at(3), 12, true, 500},
         {true, false, false, 0, 1, 0},
         {true, 12, 500, 0, 1, 0}},
        {"the last mission",
         {},
         {},
         {id_at(23), 60, true, 500},
         {true, false, false, 0, 3, 0},
         {true, 60, 500, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        json missions = json::object();
        for (int index : c.completed_before) missions[id_at(index)] = {{"completed", true}};
        Progress progress;
        progress.from_dict({{"missions", missions}});
        for (const Attempt& a : c.earlier) progress.record_result(a.id, a.saved, a.won, a.ticks);
        // Has to come after the earlier attempts, since a recorded result forgets the suspended
        // mission. It also sets the last mission to 5, which the attempt then has to replace.
        progress.suspend(id_at(5), test::LevelFixture().sim());
        const Attempt& a = c.attempt;
        EXPECT_EQ(progress.record_result(a.id, a.saved, a.won, a.ticks), c.expected) << "case " << c.name;
        EXPECT_EQ(progress.entry(a.id), c.entry_after) << "case " << c.name;
        EXPECT_EQ(progress.last_mission(), a.id) << "case " << c.name;
        EXPECT_FALSE(progress.has_suspended()) << "case " << c.name;
    }
}

// The object keeps its keys in the order they were added; a plain nlohmann json would sort them
// and put fails first.
TEST_F(ProgressTest, ResultKeysComeInTheirOrder) {
    const ResultInfo result{true, false, true, 0, 2, 1};
    EXPECT_EQ(
        result.to_dict().dump(),
        R"({"first_win":true,"new_best":false,"unlocked_next":true,"stars_before":0,"stars":2,"fails":1})");
}

// Rebuilds the hashed text by hand, so a change in its layout fails here; such a change would also
// make the stored digests of suspended missions stop matching.
TEST_F(ProgressTest, TheDigestHashesTheStateTextAndTheTerrain) {
    test::LevelFixture level(40, 30, false);
    level.floor(24);
    level.spec.release_rate = 90;
    level.spec.skills = {{Skill::BUILDER, 3}, {Skill::CLIMBER, 2}};
    level.spec.hatches = {{10, 18}};
    LevelSim sim = level.sim();
    test::run_to_tick(sim, 35);
    ASSERT_EQ(sim.mimbles().size(), 1u);
    const Mimble& mimble = sim.mimbles()[0];
    // Begins with tick 35 and holds release rate 90 and the stock as skill:count pairs, 4:3 for
    // three builders and 0:2 for two climbers. The fields of the single mimble follow the last
    // semicolon.
    const std::string text =
        "35;1;0;0;90;false;4:3,0:2;0," + std::to_string(mimble.x) + "," + std::to_string(mimble.y) + ",1," +
        std::to_string(static_cast<int>(mimble.state)) + "," + std::to_string(mimble.state_ticks) + ",-1";
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    const std::vector<std::uint8_t> cells = sim.mask().bytes();
    bytes.insert(bytes.end(), cells.begin(), cells.end());
    EXPECT_EQ(Progress::digest(sim), Sha256::hex_digest(bytes));

    test::LevelFixture reordered = level;
    reordered.spec.skills = {{Skill::CLIMBER, 2}, {Skill::BUILDER, 3}};
    LevelSim other = reordered.sim();
    test::run_to_tick(other, 35);
    EXPECT_NE(Progress::digest(other), Progress::digest(sim)) << "the stock is written in its own order";
}

// A small level written to a file, so that a test can change the file under a suspended mission.
class ProgressResumeTest : public ProgressTest {
protected:
    // Both commands lie before the suspend tick, so a resume has to give both again. Kind 0 with
    // value 4 makes mimble 0 a builder, which takes one of the two builders in level_text.
    static constexpr const char* COMMANDS =
        R"([{"tick": 60, "kind": 0, "target": 0, "value": 4}, {"tick": 120, "kind": 1, "target": -1, "value": 80}])";
    static constexpr int SUSPEND_TICK = 200;

    // The level with some root properties changed and some shapes added.
    static std::string level_text(const json& changed_properties, const json& added_shapes) {
        json properties = {{"level_id", "zkouska"}, {"size", {160, 60}},  {"mimble_count", 5},
                           {"save_required", 3},    {"release_rate", 50}, {"builders", 2},
                           {"bashers", 1}};
        properties.update(changed_properties);
        json children = {
            {{"type", "TerrainShape"}, {"polygon", {{0, 40}, {160, 40}, {160, 60}, {0, 60}}}},
            {{"type", "TerrainShape"}, {"polygon", {{100, 20}, {110, 20}, {110, 40}, {100, 40}}}},
            {{"type", "MimbleHatch"}, {"position", {20, 30}}},
            {{"type", "MimbleExit"}, {"position", {140, 39}}},
        };
        children.insert(children.end(), added_shapes.begin(), added_shapes.end());
        const json root = {{"type", "LevelDefinition"}, {"properties", properties}, {"children", children}};
        return json{{"format", 1}, {"root", root}}.dump();
    }

    std::filesystem::path level_file() const { return folder / "level.json"; }

    // Reads the file anew on each call, so it builds whatever level was written last.
    LevelSim fresh_sim() const {
        const LevelFileResult read = LevelFile::load(level_file());
        EXPECT_EQ(read.error, "");
        return LevelSim(LevelLoader::build_spec(read.level.value()),
                        LevelLoader::build_mask(read.level.value()));
    }

    // Plays the original level to the suspend tick and suspends it.
    LevelSim suspend_original(Progress& progress) {
        // Written first, because the previous case may have left a changed level in the file.
        write_text(level_file(), level_text(json::object(), json::array()));
        SimReplay replay(fresh_sim(), json::parse(COMMANDS));
        // The work is done by step() in the condition. A false from it ends the loop before tick
        // 200, and the check of error() follows.
        while (replay.sim().tick_count() < SUSPEND_TICK && replay.step()) {
        }
        EXPECT_EQ(replay.error(), "");
        progress.suspend("zkouska", replay.sim());
        return std::move(replay.sim());
    }
};

// The record goes through the file and is then played into a fresh simulation: the state is
// rebuilt from the commands, not stored.
TEST_F(ProgressResumeTest, ASuspendedMissionResumesFromItsFileExactly) {
    Progress progress = Progress::load_from(folder / "progress.json");
    const LevelSim original = suspend_original(progress);
    EXPECT_EQ(progress.last_mission(), "zkouska");
    ASSERT_EQ(progress.save(), SaveFile::Error::OK);

    Progress loaded = Progress::load_from(folder / "progress.json");
    ASSERT_EQ(loaded.load_status(), SaveFile::Status::OK);
    ASSERT_TRUE(loaded.has_suspended());
    EXPECT_EQ(loaded.suspended()->tick, SUSPEND_TICK);
    LevelSim resumed = fresh_sim();
    EXPECT_TRUE(loaded.restore_suspended(resumed));
    EXPECT_TRUE(test::same_state(resumed, original));
    // A successful restore uses the record up as well, so a mission resumes once.
    EXPECT_FALSE(loaded.has_suspended());
    EXPECT_FALSE(loaded.restore_suspended(resumed)) << "nothing is suspended any more";
}

// tick_after tells at which stage each change is noticed. Without builders the command of tick 60
// fails, and a limit of 10 seconds at 17 ticks each ends the mission at 170. A different terrain
// or stock lets all commands through and shows only in the digest at tick 200. A command of tick
// 250 is still waiting then, and a command with an unknown key is refused before the first tick.
TEST_F(ProgressResumeTest, AChangedLevelOrRecordFailsAndIsForgotten) {
    const json NO_SHAPES = json::array();
    struct Case {
        const char* name;
        json changed_properties;
        json added_shapes;
        json record_change;  // merged into the stored record
        int tick_after;      // where the simulation is left
    };
    const Case cases[] = {
        {"a stored command no longer applies", {{"builders", 0}}, NO_SHAPES, json::object(), 60},
        {"the terrain differs", json::object(),
         json::parse(
             R"([{"type": "TerrainShape", "kind": "STEEL", "polygon": [[0, 0], [4, 0], [4, 4], [0, 4]]}])"),
         json::object(), SUSPEND_TICK},
        {"the stock differs", {{"bashers", 2}}, NO_SHAPES, json::object(), SUSPEND_TICK},
        {"the level ends early", {{"time_limit_seconds", 10}}, NO_SHAPES, json::object(), 170},
        {"a command is left over",
         json::object(),
         NO_SHAPES,
         {{"commands", json::parse(R"([{"tick": 60, "kind": 0, "target": 0, "value": 4},
                                      {"tick": 120, "kind": 1, "target": -1, "value": 80},
                                      {"tick": 250, "kind": 2, "target": -1, "value": 0}])")}},
         SUSPEND_TICK},
        {"a damaged command",
         json::object(),
         NO_SHAPES,
         {{"commands", json::parse(R"([{"tick": 60, "kind": 0, "target": 0, "value": 4, "x": 1}])")}},
         0},
        {"a tick that is not whole", json::object(), NO_SHAPES, {{"tick", 199.5}}, SUSPEND_TICK},
    };
    for (const Case& c : cases) {
        Progress progress;
        suspend_original(progress);
        json body = progress.to_dict();
        body["suspended"].update(c.record_change);
        // The edited record passes the type checks of from_dict, even the tick of 199.5, so the
        // refusal below comes from restoring it.
        progress.from_dict(body);
        ASSERT_TRUE(progress.has_suspended()) << "case " << c.name;
        write_text(level_file(), level_text(c.changed_properties, c.added_shapes));

        LevelSim sim = fresh_sim();
        EXPECT_FALSE(progress.restore_suspended(sim)) << "case " << c.name;
        EXPECT_FALSE(progress.has_suspended()) << "case " << c.name;
        EXPECT_EQ(sim.tick_count(), c.tick_after) << "case " << c.name;
    }
}

TEST_F(ProgressTest, TheFileHoldsTheBodyWithSortedKeys) {
    Progress progress = Progress::load_from(folder / "progress.json");
    progress.record_start("m");
    progress.record_result("m", 4, true, 300);
    test::LevelFixture level;
    level.spec.skills = {{Skill::BUILDER, 1}};
    LevelSim sim = level.sim();
    test::run_to_tick(sim, 40);
    ASSERT_TRUE(sim.assign_skill(sim.mimbles()[0], Skill::BUILDER));
    // One tick further, so the command's tick 40 and the suspend tick 41 can be told apart in the
    // text.
    test::run_to_tick(sim, 41);
    progress.suspend("m", sim);
    ASSERT_EQ(progress.save(), SaveFile::Error::OK);

    // saved_at is taken from the store, since its value is not known beforehand.
    const std::string expected =
        R"({"last_mission":"m","missions":{"m":{"best_saved":4,"best_ticks":300,"completed":true,"fails":0,)"
        R"("plays":1,"wins":1}},"suspended":{"commands":[{"kind":0,"target":0,"tick":40,"value":4}],"digest":")" +
        Progress::digest(sim) + R"(","mission":"m","saved_at":)" +
        std::to_string(progress.suspended()->saved_at) + R"(,"tick":41}})";
    EXPECT_EQ(body_of(folder / "progress.json"), expected);
    EXPECT_EQ(read_text(folder / "progress.json").substr(0, 11), R"({"format":1)");

    const Progress loaded = Progress::load_from(folder / "progress.json");
    EXPECT_EQ(loaded.to_dict(), progress.to_dict());
    // Saving again turns the first file into the backup, so the two can be compared. They match
    // only if saving leaves saved_at as it was loaded.
    ASSERT_EQ(loaded.save(), SaveFile::Error::OK);
    EXPECT_EQ(read_text(folder / "progress.json"), read_text(folder / "progress.json.bak"))
        << "a loaded store writes back byte for byte";
}

TEST_F(ProgressTest, LoadingFallsBackAndKeepsNewerFormatsAside) {
    const std::filesystem::path path = folder / "progress.json";
    const json body = {
        {"last_mission", "m"}, {"missions", {{"m", {{"plays", 2}}}}}, {"suspended", json::object()}};

    // The last argument is the format. A body of format 2 is read as far as it is understood, and
    // a copy of the file goes to .v2, where it outlives a later save in format 1.
    ASSERT_EQ(SaveFile::write(path, body, 2), SaveFile::Error::OK);
    Progress newer = Progress::load_from(path);
    EXPECT_EQ(newer.load_status(), SaveFile::Status::OK);
    EXPECT_EQ(newer.entry("m").plays, 2) << "a newer body is still read";
    EXPECT_EQ(read_text(folder / "progress.json.v2"), read_text(path));

    // Two writes, because each moves the file before it into the backup: after the first the
    // backup still has format 2, after the second format 1.
    for (int write = 0; write < 2; ++write) ASSERT_EQ(SaveFile::write(path, body, 1), SaveFile::Error::OK);
    write_text(path, "poškozeno");
    Progress backup = Progress::load_from(path);
    EXPECT_EQ(backup.load_status(), SaveFile::Status::BACKUP);
    EXPECT_EQ(backup.entry("m").plays, 2);
    EXPECT_EQ(backup.last_mission(), "m");

    std::filesystem::remove(folder / "progress.json.bak");
    Progress corrupt = Progress::load_from(path);
    EXPECT_EQ(corrupt.load_status(), SaveFile::Status::CORRUPT);
    EXPECT_TRUE(corrupt.missions().empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "progress.json.v1"));
}

// The main file is damaged here, so the copy set aside must be of the backup that was actually
// read.
TEST_F(ProgressTest, ANewerStoreReadFromTheBackupIsTheOneKeptAside) {
    const std::filesystem::path path = folder / "progress.json";
    const json body = {{"last_mission", "m"}, {"missions", json::object()}, {"suspended", json::object()}};
    for (int write = 0; write < 2; ++write) ASSERT_EQ(SaveFile::write(path, body, 3), SaveFile::Error::OK);
    const std::string newer = read_text(folder / "progress.json.bak");
    write_text(path, "poškozeno");

    const Progress loaded = Progress::load_from(path);
    EXPECT_EQ(loaded.load_status(), SaveFile::Status::BACKUP);
    EXPECT_EQ(read_text(folder / "progress.json.v3"), newer);
}

TEST_F(ProgressTest, ResetErasesTheFilesAndSavingWritesAnEmptyStore) {
    const std::filesystem::path path = folder / "progress.json";
    Progress progress = Progress::load_from(path);
    progress.record_start("m");
    progress.suspend("m", test::LevelFixture().sim());
    ASSERT_EQ(progress.save(), SaveFile::Error::OK);
    // The first save has nothing to back up; only this second one leaves a .bak.
    ASSERT_EQ(progress.save(), SaveFile::Error::OK);
    ASSERT_TRUE(std::filesystem::exists(folder / "progress.json.bak"));

    progress.reset();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(folder / "progress.json.bak"));
    // One save after the reset makes no backup, as there is no earlier file to move, so an old
    // result cannot come back through it.
    ASSERT_EQ(progress.save(), SaveFile::Error::OK);
    EXPECT_EQ(body_of(path), R"({"last_mission":"","missions":{},"suspended":{}})");
    EXPECT_FALSE(std::filesystem::exists(folder / "progress.json.bak"));
}

// A default store has no path, and saving it reports OK rather than an error, so callers need no
// special case. Resetting clears the entries all the same.
TEST_F(ProgressTest, AStoreWithoutAPathWritesNothing) {
    Progress progress;
    progress.record_start("m");
    EXPECT_EQ(progress.save(), SaveFile::Error::OK);
    progress.reset();
    EXPECT_TRUE(progress.missions().empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace foldwick
