/*
 * Checks a replay that can be copied midway and continued with another list of commands. The tests
 * drive it tick by tick, each tick followed by the commands due at it, and compare it with a plain
 * replay, with its own copies and with replays of slightly different lists. They also pin down
 * when the outcome counts as settled: it is empty while undecided, and then true for a win or
 * false for a loss.
 */
#include "level_tools/resumed_replay.h"

#include <vector>

#include <gtest/gtest.h>

#include "sim/sim_replay.h"
#include "support/difficulty_levels.h"

namespace foldwick {
namespace {

using test::DifficultyLevel;

// The terrain is copied so that several sims can start from the same level without sharing a mask.
LevelSim fresh_sim(const DifficultyLevel& level) { return LevelSim(level.spec, level.terrain.copy()); }

void run_to(ResumedReplay& replay, int tick) {
    // Commands due at `tick` itself are applied before this returns. Their result is ignored, so a
    // refused command shows up through has_error(). The loop relies on the tick count going up
    // with each run_tick().
    while (replay.sim().tick_count() < tick) {
        replay.run_tick();
        replay.apply_due_commands();
    }
}

TEST(ResumedReplay, StepsLikeAReplayOfTheSameList) {
    const DifficultyLevel level = test::basher_level();
    ResumedReplay resumed(fresh_sim(level), level.solution);
    SimReplay replay(fresh_sim(level), level.solution);
    // This asks whether there is an outcome, not whether it is a win; a loss would end the loop
    // too.
    while (!resumed.settled_outcome()) {
        resumed.run_tick();
        ASSERT_TRUE(resumed.apply_due_commands());
        ASSERT_TRUE(replay.step());
        // Stops at the first tick that differs, as later ticks would only repeat the difference.
        ASSERT_EQ(resumed.sim().mimbles(), replay.sim().mimbles()) << "tick " << replay.sim().tick_count();
    }
    EXPECT_EQ(resumed.cursor(), level.solution.size());
}

TEST(ResumedReplay, ACopyGoesOnWithTheOtherList) {
    const DifficultyLevel level = test::basher_level();
    const std::vector<CommandRecord> none;
    ResumedReplay original(fresh_sim(level), level.solution);
    run_to(original, 100);
    // The solution's first command falls after tick 100 and by tick 130. The original takes it and
    // the copy, with an empty list, does not, so their first mimbles end up in different states.
    ResumedReplay copy = original.resumed_with(none);
    run_to(original, 130);
    run_to(copy, 130);
    EXPECT_EQ(original.cursor(), 1u);
    EXPECT_EQ(copy.cursor(), 0u);
    EXPECT_NE(original.sim().mimbles()[0].state, copy.sim().mimbles()[0].state);
}

TEST(ResumedReplay, SameStateNeedsEverythingThatDecidesTheFuture) {
    const DifficultyLevel level = test::release_timing_level();
    const std::vector<CommandRecord> early = {test::release_rate_at(20, 75)};
    const std::vector<CommandRecord> late = {test::release_rate_at(34, 75)};
    TerrainMask dug = level.terrain.copy();
    // A single pixel is enough to make two states differ.
    dug.erase_rect(200, 90, 1, 1);

    ResumedReplay reference(fresh_sim(level), early);
    run_to(reference, 40);
    ResumedReplay same(fresh_sim(level), early);
    run_to(same, 40);
    EXPECT_TRUE(same.same_state_as(reference));

    ResumedReplay earlier_tick(fresh_sim(level), early);
    run_to(earlier_tick, 39);
    EXPECT_FALSE(earlier_tick.same_state_as(reference)) << "another tick";

    // Equal to see, but the second mimble was scheduled at the old rate.
    ResumedReplay scheduled_late(fresh_sim(level), late);
    run_to(scheduled_late, 40);
    // First shows that mimbles and rate agree at tick 40, although the rate changed at tick 34
    // instead of 20. The refusal below must then come from the pending release.
    EXPECT_EQ(scheduled_late.sim().mimbles(), reference.sim().mimbles());
    EXPECT_EQ(scheduled_late.sim().release_rate(), reference.sim().release_rate());
    EXPECT_FALSE(scheduled_late.same_state_as(reference)) << "another release tick";

    ResumedReplay other_terrain(LevelSim(level.spec, std::move(dug)), early);
    run_to(other_terrain, 40);
    EXPECT_FALSE(other_terrain.same_state_as(reference)) << "another terrain";
}

TEST(ResumedReplay, OutcomeIsSettledOnceNothingCanChangeIt) {
    DifficultyLevel level = test::loose_bridge_level();
    level.spec.save_required = 0;
    const std::vector<CommandRecord> none;
    // With no commands and nothing to save, the win is settled before a single tick has run.
    EXPECT_EQ(ResumedReplay(fresh_sim(level), none).settled_outcome(), true)
        << "nothing required, nothing left";
    ResumedReplay pending(fresh_sim(level), level.solution);
    EXPECT_EQ(pending.settled_outcome(), std::nullopt) << "a command left that may be refused";

    level.spec.save_required = 4;
    ResumedReplay idle(fresh_sim(level), none);
    EXPECT_EQ(idle.settled_outcome(), std::nullopt);
    run_to(idle, 130);
    // Four are required, so losing one mimble decides the level long before it is finished.
    EXPECT_EQ(idle.settled_outcome(), false) << "the first mimble fell, only three are left";

    const std::vector<CommandRecord> too_early = {test::assign_at(10, 0, Skill::BUILDER)};
    ResumedReplay refused(fresh_sim(level), too_early);
    run_to(refused, 10);
    // A refused command settles the outcome as lost at once, with no further ticks.
    EXPECT_TRUE(refused.has_error());
    EXPECT_EQ(refused.settled_outcome(), false);
}

TEST(ResumedReplay, AFinishedLevelWithCommandsLeftIsLost) {
    DifficultyLevel level = test::loose_bridge_level();
    level.spec.hatches.clear();
    level.spec.save_required = 0;
    level.spec.time_limit_seconds = 1;
    // The time limit of one second ends the level by tick 17, so a command for tick 100 cannot be
    // played. That is no error, but the level counts as lost even though nothing is required.
    const std::vector<CommandRecord> after_the_end = {test::release_rate_at(100, 60)};
    ResumedReplay replay(fresh_sim(level), after_the_end);
    run_to(replay, 17);
    EXPECT_TRUE(replay.sim().finished());
    EXPECT_FALSE(replay.has_error());
    EXPECT_EQ(replay.settled_outcome(), false);
}

}  // namespace
}  // namespace foldwick
