/*
 * Sends player commands to the simulation and checks the verdict, the effect and the trace each
 * one leaves. Commands arrive through the direct methods or through apply_command, which takes a
 * kind, a target and a value, and both ways feed the same replay log. An accepted command changes
 * the state and adds one record with the current tick; a refused one must change nothing and log
 * nothing. Most tests start from one of two helpers: a level with a single walker on the floor, or
 * one whose time has run out.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "sim/level_sim.h"
#include "support/level_fixture.h"

namespace foldwick {
namespace {

using test::LevelFixture;

// One walker on the floor after tick 36, with `stock` of every skill.
LevelSim sim_with_walker(int stock = 2) {
    LevelFixture level;
    // A single mimble has index 0, so index 1 names nobody in tests that use this level.
    level.spec.mimble_count = 1;
    for (Skill skill : SKILL_ORDER) level.spec.skills.set(skill, stock);
    LevelSim sim = level.sim();
    test::run_until_state(sim, 0, State::WALKER, 100);
    return sim;
}

// A level that timed out at tick 51 with its only mimble still walking.
LevelSim finished_sim_with_walker() {
    LevelFixture level;
    level.spec.mimble_count = 1;
    // 3 seconds at 17 ticks each make the 51 ticks after which the level ends.
    level.spec.time_limit_seconds = 3;
    for (Skill skill : SKILL_ORDER) level.spec.skills.set(skill, 2);
    LevelSim sim = level.sim();
    test::run_until(
        sim, [](const LevelSim& s) { return s.finished(); }, 100);
    return sim;
}

TEST(LevelSimCommands, EachSkillTakesOneFromTheStockAppliesItsEffectLogsAndEmitsAssign) {
    struct Case {
        Skill skill;
        std::function<bool(const Mimble&)> effect;
    };
    // Also asks for state_ticks 0, which shows that the assignment itself switched the state and
    // no tick has run since.
    const auto in_state = [](State state) {
        return [state](const Mimble& m) { return m.state == state && m.state_ticks == 0; };
    };
    // Climber, floater and bomber only mark the mimble, which goes on walking; the other skills
    // change its state at once.
    const Case cases[] = {
        {Skill::CLIMBER, [](const Mimble& m) { return m.can_climb && m.state == State::WALKER; }},
        {Skill::FLOATER, [](const Mimble& m) { return m.has_floater && m.state == State::WALKER; }},
        {Skill::BOMBER, [](const Mimble& m) { return m.bomb_ticks == 85 && m.state == State::WALKER; }},
        {Skill::BLOCKER, in_state(State::BLOCKER)},
        {Skill::BUILDER, [](const Mimble& m) { return m.state == State::BUILDER && m.bricks_left == 12; }},
        {Skill::BASHER, in_state(State::BASHER)},
        {Skill::MINER, in_state(State::MINER)},
        {Skill::DIGGER, in_state(State::DIGGER)},
    };
    for (const Case& c : cases) {
        const auto name = skill_name(c.skill);
        // A new simulation for each skill, because the previous assignment has changed both the
        // mimble and the stock.
        LevelSim sim = sim_with_walker();
        // Empties the queue of release and landing events, so that the ASSIGN event must stand
        // alone below.
        sim.take_events();
        const int tick = sim.tick_count();
        ASSERT_TRUE(sim.assign_skill(sim.mimbles()[0], c.skill)) << "skill " << name;
        const Mimble& m = sim.mimbles()[0];
        EXPECT_TRUE(c.effect(m)) << "skill " << name << ": " << ::testing::PrintToString(m);
        EXPECT_EQ(sim.skills().count(c.skill), 1) << "skill " << name;
        // Guards against taking the skill from the wrong slot: all the others must still hold
        // their 2.
        for (Skill other : SKILL_ORDER) {
            if (other != c.skill) {
                EXPECT_EQ(sim.skills().count(other), 2) << "skill " << name;
            }
        }
        EXPECT_EQ(sim.replay_log(),
                  (std::vector<CommandRecord>{{tick, LevelSim::ASSIGN_SKILL, 0, int(c.skill)}}))
            << "skill " << name;
        EXPECT_EQ(sim.take_events(), (std::vector<SimEvent>{{EventType::ASSIGN, m.x, m.y, m.dir, 0, 0}}))
            << "skill " << name;
    }
}

TEST(LevelSimCommands, AssignmentWithoutStockIsRefusedAndLeavesNoTrace) {
    LevelSim sim = sim_with_walker(0);
    sim.take_events();
    // A copy and not a reference, since a reference would follow any change and make the
    // comparison below meaningless.
    const Mimble before = sim.mimbles()[0];
    for (Skill skill : SKILL_ORDER) {
        EXPECT_FALSE(sim.assign_skill(sim.mimbles()[0], skill)) << "skill " << skill_name(skill);
        // The command route has to refuse for the same reason as the direct call.
        EXPECT_FALSE(sim.apply_command(LevelSim::ASSIGN_SKILL, 0, int(skill)))
            << "skill " << skill_name(skill);
    }
    EXPECT_EQ(sim.mimbles()[0], before);
    EXPECT_TRUE(sim.replay_log().empty());
    EXPECT_TRUE(sim.take_events().empty());
}

TEST(LevelSimCommands, AssignmentCommandWithBadTargetOrSkillIsRefused) {
    struct Case {
        const char* name;
        int target;
        int value;
    };
    const Case cases[] = {
        {"target -1", -1, int(Skill::CLIMBER)},
        {"target not released yet", 1, int(Skill::CLIMBER)},
        {"skill value 8", 0, 8},
        {"skill value -1", 0, -1},
    };
    // One simulation serves all cases, since a refusal must leave it as it was; the stock check at
    // the end confirms that.
    LevelSim sim = sim_with_walker();
    for (const Case& c : cases)
        EXPECT_FALSE(sim.apply_command(LevelSim::ASSIGN_SKILL, c.target, c.value)) << c.name;
    EXPECT_TRUE(sim.replay_log().empty());
    for (Skill skill : SKILL_ORDER) EXPECT_EQ(sim.skills().count(skill), 2);
}

TEST(LevelSimCommands, AssignmentToAMimbleNotYetReleasedIsRefused) {
    LevelFixture level;
    level.spec.skills.set(Skill::CLIMBER, 1);
    // No tick has run yet, so the list of mimbles has no index 0 to act on.
    LevelSim sim = level.sim();
    EXPECT_FALSE(sim.apply_command(LevelSim::ASSIGN_SKILL, 0, int(Skill::CLIMBER)));
    EXPECT_TRUE(sim.replay_log().empty());
    EXPECT_EQ(sim.skills().count(Skill::CLIMBER), 1);
}

TEST(LevelSimCommands, ReleaseRateIsClampedBetweenTheLevelsStartRateAnd99) {
    struct Step {
        int delta;
        bool accepted;
        int rate;
    };
    // Each step builds on the rate left by the one before: 50, 60, then 30 raised to 50, 50, then
    // 150 cut to 99, 99 and finally 51. A step counts as accepted only if the rate after clamping
    // differs from the current one.
    const Step steps[] = {
        {-10, false, 50},  // clamped up to the start rate, which it already is
        {10, true, 60},   {-30, true, 50}, {-1, false, 50}, {100, true, 99}, {1, false, 99}, {-48, true, 51},
    };
    LevelFixture level;
    LevelSim sim = level.sim();
    std::vector<CommandRecord> expected_log;
    for (const Step& s : steps) {
        // Moves the clock between steps, so that each logged record has its own tick: 6, 9, 15 and
        // 21 for the four accepted steps.
        test::run_to_tick(sim, sim.tick_count() + 3);
        EXPECT_EQ(sim.change_release_rate(s.delta), s.accepted) << "delta " << s.delta;
        EXPECT_EQ(sim.release_rate(), s.rate) << "delta " << s.delta;
        // The log takes the resulting rate and not the delta, with -1 as the target because no
        // mimble is meant.
        if (s.accepted) expected_log.push_back({sim.tick_count(), LevelSim::RELEASE_RATE, -1, s.rate});
    }
    EXPECT_EQ(sim.replay_log(), expected_log) << "the log holds the clamped rates";
}

TEST(LevelSimCommands, ReleaseRateCommandChecksItsTargetAndClampsItsValue) {
    LevelFixture level;
    LevelSim sim = level.sim();
    // A rate command needs target -1; target 0 is refused although 60 is a valid rate.
    EXPECT_FALSE(sim.apply_command(LevelSim::RELEASE_RATE, 0, 60));
    EXPECT_EQ(sim.release_rate(), 50);
    // The value here is an absolute rate, unlike the delta above: 500 is clamped to 99 and -500 to
    // the start rate of 50.
    EXPECT_TRUE(sim.apply_command(LevelSim::RELEASE_RATE, -1, 500));
    EXPECT_EQ(sim.release_rate(), 99);
    EXPECT_TRUE(sim.apply_command(LevelSim::RELEASE_RATE, -1, -500));
    EXPECT_EQ(sim.release_rate(), 50);
    EXPECT_EQ(sim.replay_log(), (std::vector<CommandRecord>{{0, LevelSim::RELEASE_RATE, -1, 99},
                                                            {0, LevelSim::RELEASE_RATE, -1, 50}}));
}

TEST(LevelSimCommands, StartRateOutsideTheRangeIsTheFloorAfterClamping) {
    LevelFixture level;
    // 0 is below the allowed range and is raised to 1, which then serves as both the current rate
    // and the lower limit.
    level.spec.release_rate = 0;
    LevelSim sim = level.sim();
    EXPECT_FALSE(sim.change_release_rate(-5)) << "already at the clamped start rate 1";
    EXPECT_TRUE(sim.change_release_rate(4));
    // 1 + 4 = 5; a start rate left at 0 would give 4.
    EXPECT_EQ(sim.release_rate(), 5);
}

TEST(LevelSimCommands, NukeStartsOnceAndIsLogged) {
    LevelFixture level;
    LevelSim sim = level.sim();
    // A nuke needs target -1 and value 0; each of these two calls breaks one of the conditions.
    EXPECT_FALSE(sim.apply_command(LevelSim::NUKE, -1, 1));
    EXPECT_FALSE(sim.apply_command(LevelSim::NUKE, 0, 0));
    EXPECT_FALSE(sim.nuking());
    test::run_to_tick(sim, 40);
    EXPECT_TRUE(sim.start_nuke());
    EXPECT_TRUE(sim.nuking());
    // The nuke also cancels the mimbles that have not come out of the hatch yet.
    EXPECT_EQ(sim.mimbles_waiting(), 0);
    EXPECT_FALSE(sim.start_nuke()) << "a second nuke";
    // One record for tick 40: the refused calls before and after it leave none.
    EXPECT_EQ(sim.replay_log(), (std::vector<CommandRecord>{{40, LevelSim::NUKE, -1, 0}}));
}

TEST(LevelSimCommands, FinishedLevelRefusesEveryCommand) {
    LevelSim sim = finished_sim_with_walker();
    ASSERT_TRUE(sim.finished());
    ASSERT_EQ(sim.tick_count(), 51);
    // The mimble is still in the level, so the refusals below come from the finished level and not
    // from a missing target.
    ASSERT_FALSE(sim.mimbles()[0].removed);
    EXPECT_FALSE(sim.start_nuke());
    EXPECT_FALSE(sim.change_release_rate(10));
    EXPECT_FALSE(sim.assign_skill(sim.mimbles()[0], Skill::CLIMBER));
    EXPECT_FALSE(sim.apply_command(LevelSim::ASSIGN_SKILL, 0, int(Skill::BOMBER)));
    EXPECT_FALSE(sim.nuking());
    EXPECT_EQ(sim.release_rate(), 50);
    EXPECT_EQ(sim.skills().count(Skill::CLIMBER), 2);
    EXPECT_TRUE(sim.replay_log().empty());
}

TEST(LevelSimCommands, UnknownKindIsRefused) {
    LevelSim sim = sim_with_walker();
    for (int kind : {-1, 3, 99}) EXPECT_FALSE(sim.apply_command(kind, -1, 0)) << "kind " << kind;
    EXPECT_TRUE(sim.replay_log().empty());
}

// Uses the overload that takes a whole CommandRecord and returns a Refusal, with NONE for an
// accepted command, where the three-argument form returns only a bool. The cases share one
// simulation and run in table order: the second nuke is refused as ALREADY because the row before
// it started one.
TEST(LevelSimCommands, ACommandRecordReturnsWhyItWasRefused) {
    using Refusal = SkillRules::Refusal;
    struct Case {
        const char* name;
        CommandRecord command;
        Refusal expected;
    };
    // The walker already floats and the rate is already 60; the record's tick is never read.
    const Case cases[] = {
        {"an accepted skill", {999, LevelSim::ASSIGN_SKILL, 0, int(Skill::BOMBER)}, Refusal::NONE},
        {"the rule's own reason", {0, LevelSim::ASSIGN_SKILL, 0, int(Skill::FLOATER)}, Refusal::ALREADY},
        {"a mimble not yet released", {0, LevelSim::ASSIGN_SKILL, 1, int(Skill::CLIMBER)}, Refusal::GONE},
        {"the rate it already has", {0, LevelSim::RELEASE_RATE, -1, 60}, Refusal::ALREADY},
        {"a rate with a target", {0, LevelSim::RELEASE_RATE, 0, 70}, Refusal::INVALID},
        {"a nuke with a value", {0, LevelSim::NUKE, -1, 1}, Refusal::INVALID},
        {"an unknown kind", {0, 3, -1, 0}, Refusal::INVALID},
        {"an accepted nuke", {0, LevelSim::NUKE, -1, 0}, Refusal::NONE},
        {"a second nuke", {0, LevelSim::NUKE, -1, 0}, Refusal::ALREADY},
    };
    LevelSim sim = sim_with_walker();
    // These three accepted commands fill log places 0 to 2 and set up the two ALREADY cases for
    // the floater and the rate of 60.
    ASSERT_TRUE(sim.assign_skill(sim.mimbles()[0], Skill::FLOATER));
    ASSERT_TRUE(sim.assign_skill(sim.mimbles()[0], Skill::MINER));
    ASSERT_TRUE(sim.change_release_rate(10));
    test::run_to_tick(sim, 45);
    for (const Case& c : cases) EXPECT_EQ(sim.apply_command(c.command), c.expected) << c.name;
    // Three commands from the setup plus the bomber and the first nuke; the refused cases add
    // nothing.
    EXPECT_EQ(sim.replay_log().size(), 5u);
    // The record came in with tick 999 but is logged with 45, the tick at which it was applied.
    EXPECT_EQ(sim.replay_log()[3], (CommandRecord{45, LevelSim::ASSIGN_SKILL, 0, int(Skill::BOMBER)}));

    LevelSim finished = finished_sim_with_walker();
    EXPECT_EQ(finished.apply_command({51, LevelSim::NUKE, -1, 0}), Refusal::FINISHED);
}

TEST(LevelSimCommands, LogKeepsEveryAcceptedCommandWithItsTickAndReadsAsACopy) {
    LevelSim sim = sim_with_walker();
    // Read before the assignment and used in the expected record, so the test does not depend on
    // the exact landing tick.
    const int walker_tick = sim.tick_count();
    ASSERT_TRUE(sim.assign_skill(sim.mimbles()[0], Skill::FLOATER));
    test::run_to_tick(sim, 60);
    // Logged as 59, the new rate, and not as the delta of 9. The nuke follows in the same tick, so
    // order within a tick is checked too.
    ASSERT_TRUE(sim.change_release_rate(9));
    ASSERT_TRUE(sim.start_nuke());
    const std::vector<CommandRecord> expected = {
        {walker_tick, LevelSim::ASSIGN_SKILL, 0, int(Skill::FLOATER)},
        {60, LevelSim::RELEASE_RATE, -1, 59},
        {60, LevelSim::NUKE, -1, 0},
    };
    std::vector<CommandRecord> copy = sim.replay_log();
    EXPECT_EQ(copy, expected);
    // Changes and then empties the returned vector; the log inside the simulation must not notice
    // either.
    copy[0].value = 7;
    copy.clear();
    EXPECT_EQ(sim.replay_log(), expected);
}

}  // namespace
}  // namespace foldwick
