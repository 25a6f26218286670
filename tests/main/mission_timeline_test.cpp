/*
 * Checks that MissionTimeline can take a running LevelSim back in time by restoring a snapshot and
 * replaying the command log from there. The timeline is given its first state with start() and
 * then sees each tick through record_tick(), which lets it take snapshots on the way. When no
 * snapshot is early enough, it calls the factory passed to its constructor and replays from a
 * fresh mission.
 */
#include "main/mission_timeline.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level_tools/level_file.h"
#include "level_tools/level_loader.h"
#include "support/recording_log.h"

namespace foldwick {
namespace {

// Five mimbles walk about a walled pen for five minutes; 2 bombers, 3 builders, 1 digger.
constexpr const char* PEN = "tests/fixtures/levels/pen.json";

std::unique_ptr<LevelSim> sim_of(const LevelDefinition& level) {
    return std::make_unique<LevelSim>(LevelLoader::build_spec(level), LevelLoader::build_mask(level));
}

// Records after each tick; the finished() test ends the loop for a mission that stops short of the
// target.
void run_to(LevelSim& sim, MissionTimeline& timeline, int target) {
    while (sim.tick_count() < target && !sim.finished()) {
        sim.tick();
        timeline.record_tick(sim);
    }
}

class MissionTimelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        LevelFileResult file = LevelFile::load(PEN);
        ASSERT_TRUE(file.level.has_value()) << file.error;
        level = std::move(*file.level);
    }

    LevelDefinition level;
    test::RecordingLog log;
};

// Snapshots fall every 85 ticks and a rewind goes back as many: from 300 to 215. The newest
// snapshot not past 215 is 170, so 45 ticks are replayed, and the builder command of tick 120 is
// already in the restored state.
TEST_F(MissionTimelineTest, RewindsFromTheNewestSnapshotAtOrBeforeItsTargetWithNoEventsPending) {
    int fresh_starts = 0;
    MissionTimeline timeline(log, [&] {
        ++fresh_starts;
        return sim_of(level);
    });
    std::unique_ptr<LevelSim> sim = sim_of(level);
    timeline.start(*sim);
    run_to(*sim, timeline, 120);
    ASSERT_TRUE(sim->assign_skill(sim->mimbles().front(), Skill::BUILDER));
    run_to(*sim, timeline, 300);
    ASSERT_EQ(timeline.snapshot_ticks(), (std::vector<int>{0, 85, 170, 255}));

    const std::unique_ptr<LevelSim> rewound = timeline.rewind(*sim);
    ASSERT_NE(rewound, nullptr);
    EXPECT_EQ(rewound->tick_count(), 215);
    EXPECT_TRUE(rewound->take_events().empty()) << "the replayed ticks were heard the first time";
    EXPECT_EQ(rewound->command_log(), sim->command_log());
    EXPECT_EQ(timeline.snapshot_ticks(), (std::vector<int>{0, 85, 170})) << "the snapshot of 255 is gone";
    EXPECT_EQ(fresh_starts, 0);
    // A mission played straight to 215 with the same command is the reference for the rewound one.
    std::unique_ptr<LevelSim> straight = sim_of(level);
    while (straight->tick_count() < 120) straight->tick();
    straight->assign_skill(straight->mimbles().front(), Skill::BUILDER);
    while (straight->tick_count() < 215) straight->tick();
    EXPECT_TRUE(rewound->plays_on_like(*straight));
    EXPECT_TRUE(log.warnings.empty());
}

TEST_F(MissionTimelineTest, AFailedReplayWarnsAndChangesNothing) {
    struct Case {
        const char* name;
        void (*change_start)(LevelDefinition&);
        std::string warning;
    };
    const Case cases[] = {
        {"the command cannot be given again", [](LevelDefinition& level) { level.properties.builders = 0; },
         "Přetočení se nepodařilo: příkaz 0 nelze provést."},
        {"the mission ends before the target",
         [](LevelDefinition& level) { level.properties.time_limit_seconds = 2; },
         "Přetočení se nepodařilo: mise skončila dřív."},
    };
    for (const Case& c : cases) {
        // The timeline's factory refers to this copy, so it has to outlive the timeline. The
        // running mission uses the unchanged level, and only the replay meets the change.
        LevelDefinition changed = level;
        c.change_start(changed);
        log.warnings.clear();
        // A resumed mission holds no snapshot before its resumed tick, so its rewinds start afresh.
        MissionTimeline timeline(log, [&changed] { return sim_of(changed); });
        std::unique_ptr<LevelSim> sim = sim_of(level);
        while (sim->tick_count() < 120) sim->tick();
        ASSERT_TRUE(sim->assign_skill(sim->mimbles().front(), Skill::BUILDER));
        while (sim->tick_count() < 200) sim->tick();
        // The first snapshot is of tick 200 and the rewind from 220 aims at 135, so the replay
        // starts from 0. Without builders it fails at the command of tick 120; with a limit of 2
        // seconds the mission ends before that.
        timeline.start(*sim);
        run_to(*sim, timeline, 220);

        EXPECT_EQ(timeline.rewind(*sim), nullptr) << "case " << c.name;
        EXPECT_EQ(log.warnings, std::vector<std::string>{c.warning}) << "case " << c.name;
        EXPECT_EQ(timeline.snapshot_ticks(), std::vector<int>{200}) << "case " << c.name;
    }
}

}  // namespace
}  // namespace foldwick
