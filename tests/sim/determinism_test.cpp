/*
 * Checks that the simulation depends on nothing but its start state and the commands it gets. A
 * seeded RandomPlayer produces commands, run_live records a whole game with checkpoints and its
 * command log, and the tests then replay that log, tick snapshots beside their source, or play a
 * snapshot and its source apart. The same runs also compare the blocker lookup with a plain scan.
 * A last test checks that the seeds together reach every event, state, skill and command kind, so
 * changing the seeds or the player's odds can break it.
 */
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "sim/level_sim.h"
#include "sim/sim_const.h"
#include "sim/sim_replay.h"
#include "support/determinism_level.h"
#include "support/level_fixture.h"

namespace foldwick {
namespace {

constexpr unsigned SEEDS[] = {11, 23, 37, 41, 59, 73, 97, 2026};
constexpr int CHECKPOINT_EVERY = 40;
// Must stay below 300, the earliest tick at which a RandomPlayer nukes, so that the source is not
// yet nuking when it is copied and play_on can start the nuke itself.
constexpr int SNAPSHOT_TICK = 250;
// The lockstep test copies the source half a period in: at ticks 100, 300, 500 and so on.
constexpr int SNAPSHOT_EVERY = 200;

// One player action, applied by id so that it means the same in a snapshot.
struct Action {
    enum Kind { ASSIGN, RATE, NUKE, UNKNOWN_TARGET, UNKNOWN_KIND };
    Kind kind = ASSIGN;
    int target = -1;
    int value = 0;
};

// Returns whether the simulation accepted the action, which lets callers compare the answers of
// two simulations. For ASSIGN the id is used as an index, which relies on mimbles staying in the
// list at their id's position after they are removed.
bool perform(LevelSim& sim, const Action& action) {
    switch (action.kind) {
        case Action::ASSIGN:
            return sim.assign_skill(sim.mimbles()[action.target], static_cast<Skill>(action.value));
        case Action::RATE:
            return sim.change_release_rate(action.value);
        case Action::NUKE:
            return sim.start_nuke();
        case Action::UNKNOWN_TARGET:
            return sim.apply_command(LevelSim::ASSIGN_SKILL, action.target, action.value);
        case Action::UNKNOWN_KIND:
            return sim.apply_command(action.value, -1, 0);
    }
    return false;
}

// A seeded player that hands out skills to random present mimbles, changes the
// release rate now and then and, in some runs, nukes (twice, the second refused).
class RandomPlayer {
public:
    // _rng has to be declared before _nuke_tick, because pick draws from it in this initialiser.
    // The nuke falls between ticks 300 and 1499.
    explicit RandomPlayer(unsigned seed) : _rng(seed), _nuke_tick(300 + pick(1200)) {}

    // Call this once per tick: each call advances the generator, so an extra one changes the rest
    // of the run. All actions are chosen before any is performed, so two rolls in one tick see the
    // same mimbles and may pick the same one.
    std::vector<Action> choose(const LevelSim& sim) {
        std::vector<Action> actions;
        const int tick = sim.tick_count();
        if (tick == _nuke_tick || tick == _nuke_tick + 5) actions.push_back({Action::NUKE});
        // One tick in eight gets two rolls, the others get one.
        const int count = pick(8) == 0 ? 2 : 1;
        for (int i = 0; i < count; ++i) add_random_action(sim, actions);
        return actions;
    }

    // Chooses and performs this tick's actions.
    void play(LevelSim& sim) {
        for (const Action& action : choose(sim)) perform(sim, action);
    }

private:
    // Gives 0 to n - 1, so n must be positive. The sequence of mt19937 is fixed by the standard,
    // while that of uniform_int_distribution is left to the library; with the plain remainder a
    // seed means the same run everywhere.
    int pick(int n) { return static_cast<int>(_rng() % static_cast<unsigned>(n)); }

    // Rolls 0 to 24 assign a skill, 25 and 26 change the rate, 27 and 28 make commands that must
    // be refused, and 29 to 99 do nothing. Nothing is added either when a skill is rolled while no
    // mimble is present.
    void add_random_action(const LevelSim& sim, std::vector<Action>& actions) {
        const int roll = pick(100);
        if (roll < 25) {
            const int target = random_present_id(sim);
            if (target >= 0) actions.push_back({Action::ASSIGN, target, pick(SKILL_COUNT)});
        } else if (roll < 27) {
            // A change from -20 to +20, zero included.
            actions.push_back({Action::RATE, -1, pick(41) - 20});
        } else if (roll == 27) {
            // The ids start at the size of the list, one past the last released mimble, so nobody
            // has them yet.
            actions.push_back(
                {Action::UNKNOWN_TARGET, static_cast<int>(sim.mimbles().size()) + pick(3), pick(8)});
        } else if (roll == 28) {
            // Kinds 3 to 7, none of which may end up in the log; the coverage test checks that.
            actions.push_back({Action::UNKNOWN_KIND, -1, 3 + pick(5)});
        }
    }

    int random_present_id(const LevelSim& sim) {
        std::vector<int> present;
        for (const Mimble& mimble : sim.mimbles()) {
            if (!mimble.removed) present.push_back(mimble.id);
        }
        return present.empty() ? -1 : present[pick(static_cast<int>(present.size()))];
    }

    std::mt19937 _rng;
    int _nuke_tick;
};

// A live run of the fixture level: states at checkpoints and what it went through.
struct LiveRun {
    std::map<int, LevelSim> checkpoints;
    std::vector<CommandRecord> log;
    std::set<EventType> events;
    std::set<State> states;
    int final_tick = 0;
};

LiveRun run_live(unsigned seed) {
    const test::LevelFixture level = test::determinism_level();
    LevelSim sim = level.sim();
    RandomPlayer player(seed);
    LiveRun run;
    while (!sim.finished()) {
        player.play(sim);
        // Taken after this tick's commands and before the tick itself, so the replay is compared
        // at the same tick count with those commands already in effect.
        if (sim.tick_count() % CHECKPOINT_EVERY == 0)
            run.checkpoints.emplace(sim.tick_count(), sim.snapshot());
        sim.tick();
        for (const SimEvent& event : sim.take_events()) run.events.insert(event.type);
        for (const Mimble& mimble : sim.mimbles()) {
            if (!mimble.removed) run.states.insert(mimble.state);
        }
    }
    // The loop ends before it can store the finished state, so that is added here as the last
    // checkpoint.
    run.checkpoints.emplace(sim.tick_count(), sim.snapshot());
    run.log = sim.replay_log();
    run.final_tick = sim.tick_count();
    return run;
}

// The same log is given to the replay in three forms, which must all lead to the same states.
enum class LogForm { TYPED, JSON_INTEGERS, JSON_REALS };

nlohmann::json log_as_json(const std::vector<CommandRecord>& log, bool as_reals) {
    auto number = [as_reals](int value) {
        // As reals, a tick of 34 is written as 34.0, so the reader has to take whole numbers
        // stored as floating point.
        return as_reals ? nlohmann::json(static_cast<double>(value)) : nlohmann::json(value);
    };
    nlohmann::json list = nlohmann::json::array();
    for (const CommandRecord& c : log) {
        list.push_back({{"tick", number(c.tick)},
                        {"kind", number(c.kind)},
                        {"target", number(c.target)},
                        {"value", number(c.value)}});
    }
    return list;
}

SimReplay make_replay(LogForm form, LevelSim fresh, const std::vector<CommandRecord>& log) {
    if (form == LogForm::TYPED) return SimReplay(std::move(fresh), log);
    return SimReplay(std::move(fresh), log_as_json(log, form == LogForm::JSON_REALS));
}

const char* form_name(LogForm form) {
    switch (form) {
        case LogForm::TYPED:
            return "typed records";
        case LogForm::JSON_INTEGERS:
            return "json integers";
        case LogForm::JSON_REALS:
            return "json reals";
    }
    return "?";
}

class DeterminismTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(DeterminismTest, ReplayOfTheLiveLogReachesTheSameStates) {
    const unsigned seed = GetParam();
    SCOPED_TRACE("seed " + std::to_string(seed));
    const LiveRun run = run_live(seed);
    ASSERT_GT(run.log.size(), 20u) << "the random player should have had many commands accepted";
    const test::LevelFixture level = test::determinism_level();
    for (LogForm form : {LogForm::TYPED, LogForm::JSON_INTEGERS, LogForm::JSON_REALS}) {
        SCOPED_TRACE(form_name(form));
        SimReplay replay = make_replay(form, level.sim(), run.log);
        ASSERT_EQ(replay.error(), "");
        std::size_t compared = 0;
        for (;;) {
            const int tick = replay.sim().tick_count();
            // Compared before the finish check below, so that the final checkpoint is reached too.
            if (const auto found = run.checkpoints.find(tick); found != run.checkpoints.end()) {
                ASSERT_EQ(test::state_difference(found->second, replay.sim()), "") << "at tick " << tick;
                ++compared;
            }
            if (replay.sim().finished()) break;
            ASSERT_TRUE(replay.step()) << "at tick " << tick << ": " << replay.error();
        }
        // Guards against a replay that skips ticks and so passes by comparing too little.
        EXPECT_EQ(compared, run.checkpoints.size()) << "every checkpoint of the live run should be reached";
        EXPECT_EQ(replay.sim().tick_count(), run.final_tick);
        EXPECT_EQ(replay.commands_remaining(), 0);
        EXPECT_EQ(replay.error(), "");
    }
}

// New snapshots join every SNAPSHOT_EVERY ticks (some while a nuke runs); all of
// them take the source's commands and must match it after every tick.
TEST_P(DeterminismTest, SnapshotsTickedInLockstepStayIdentical) {
    const unsigned seed = GetParam();
    SCOPED_TRACE("seed " + std::to_string(seed));
    const test::LevelFixture level = test::determinism_level();
    LevelSim source = level.sim();
    RandomPlayer player(seed);
    std::vector<LevelSim> copies;
    while (!source.finished()) {
        // The copy joins before this tick's actions are chosen, so it receives them all along with
        // the older copies.
        if (source.tick_count() % SNAPSHOT_EVERY == SNAPSHOT_EVERY / 2) copies.push_back(source.snapshot());
        // Chosen once, from the source, and then performed on every simulation by id. A refusal
        // has to be shared as well, hence the comparison of the answers.
        for (const Action& action : player.choose(source)) {
            const bool accepted = perform(source, action);
            for (LevelSim& copy : copies) {
                ASSERT_EQ(perform(copy, action), accepted) << "at tick " << source.tick_count();
            }
        }
        source.tick();
        const LevelSim expected = source.snapshot();
        const std::vector<SimEvent> events = source.take_events();
        for (std::size_t i = 0; i < copies.size(); ++i) {
            SCOPED_TRACE("snapshot taken at tick " + std::to_string(SNAPSHOT_EVERY / 2 + SNAPSHOT_EVERY * i));
            copies[i].tick();
            ASSERT_EQ(test::state_difference(expected, copies[i]), "") << "at tick " << source.tick_count();
            ASSERT_EQ(copies[i].take_events(), events) << "at tick " << source.tick_count();
        }
    }
    EXPECT_GE(copies.size(), 2u);
}

// Plays `changed` on for a while with commands of its own, a nuke included.
void play_on(LevelSim& changed, unsigned seed) {
    RandomPlayer player(seed);
    changed.start_nuke();
    for (int i = 0; i < 300 && !changed.finished(); ++i) {
        player.play(changed);
        changed.tick();
    }
}

TEST_P(DeterminismTest, SnapshotAndSourceNeverChangeEachOther) {
    const unsigned seed = GetParam();
    SCOPED_TRACE("seed " + std::to_string(seed));
    const test::LevelFixture level = test::determinism_level();
    LevelSim source = level.sim();
    RandomPlayer player(seed);
    // Events are not taken here, so that some are pending when the snapshot is made. The level has
    // to last beyond this tick, since a finished level stops counting.
    while (source.tick_count() < SNAPSHOT_TICK) {
        player.play(source);
        source.tick();
    }
    const LevelSim before = source.snapshot();
    LevelSim copy = source.snapshot();
    EXPECT_TRUE(copy.take_events().empty()) << "pending events stay with the source";
    ASSERT_FALSE(source.take_events().empty());
    play_on(copy, seed + 1);
    // Without a visible change in the copy, the next check would prove nothing about the source.
    ASSERT_NE(test::state_difference(before, copy), "") << "the snapshot should have moved on";
    EXPECT_EQ(test::state_difference(before, source.snapshot()), "")
        << "changing the snapshot changed the source";

    LevelSim second = source.snapshot();
    play_on(source, seed + 2);
    EXPECT_EQ(test::state_difference(before, second), "") << "changing the source changed its snapshot";
}

// The blocker test read straight from its rule, by a scan of every mimble.
bool blocked_by_scan(const LevelSim& sim, const Mimble& walker) {
    for (const Mimble& other : sim.mimbles()) {
        if (other.id == walker.id || other.removed || other.state != State::BLOCKER) continue;
        // Distance in walking direction. For a blocker at 80, a walker at 74 facing right gets 6,
        // and one facing left gets -6 and is not held. Zero, the same column, does not block
        // either.
        const int ahead = walker.dir > 0 ? other.x - walker.x : walker.x - other.x;
        if (std::abs(walker.y - other.y) <= SimConst::BLOCKER_FIELD_HEIGHT && ahead > 0 &&
            ahead <= SimConst::BLOCKER_FIELD) {
            return true;
        }
    }
    return false;
}

// Blockers come and go (they fall, explode, get dug out, are replaced); the
// quick lookup must agree with a full scan after every tick.
TEST_P(DeterminismTest, BlockerLookupAgreesWithAFullScan) {
    const unsigned seed = GetParam();
    SCOPED_TRACE("seed " + std::to_string(seed));
    const test::LevelFixture level = test::determinism_level();
    LevelSim sim = level.sim();
    RandomPlayer player(seed);
    int blocked_seen = 0;
    while (!sim.finished()) {
        player.play(sim);
        sim.tick();
        // Every present mimble is asked, whatever its state, because the lookup must give the same
        // answer for all of them.
        for (const Mimble& mimble : sim.mimbles()) {
            if (mimble.removed) continue;
            const bool expected = blocked_by_scan(sim, mimble);
            ASSERT_EQ(sim.is_blocked(mimble), expected)
                << ::testing::PrintToString(mimble) << " at tick " << sim.tick_count();
            // Adds one for each true answer; the check at the end makes sure the two methods did
            // not merely agree on false.
            blocked_seen += expected;
        }
    }
    EXPECT_GT(blocked_seen, 0) << "no mimble ever stood in a blocker's field";
}

INSTANTIATE_TEST_SUITE_P(Seeds, DeterminismTest, ::testing::ValuesIn(SEEDS));

// The random runs are only worth something if they go through every path.
TEST(DeterminismCoverageTest, RandomRunsExerciseEveryEventStateAndCommand) {
    std::set<EventType> events;
    std::set<State> states;
    std::set<int> skills_assigned;
    std::set<int> kinds;
    for (unsigned seed : SEEDS) {
        const LiveRun run = run_live(seed);
        events.insert(run.events.begin(), run.events.end());
        states.insert(run.states.begin(), run.states.end());
        for (const CommandRecord& c : run.log) {
            kinds.insert(c.kind);
            // The value of a command is a skill number only for this kind.
            if (c.kind == LevelSim::ASSIGN_SKILL) skills_assigned.insert(c.value);
        }
    }
    for (int type = 0; type < EVENT_TYPE_COUNT; ++type) {
        EXPECT_TRUE(events.count(static_cast<EventType>(type)))
            << "no run emitted \"" << EVENT_TYPE_NAMES[type] << "\"";
    }
    for (int state = 0; state < STATE_COUNT; ++state) {
        EXPECT_TRUE(states.count(static_cast<State>(state))) << "no mimble was ever in state " << state;
    }
    for (Skill skill : SKILL_ORDER) {
        EXPECT_TRUE(skills_assigned.count(static_cast<int>(skill)))
            << "skill " << skill_name(skill) << " never assigned";
    }
    // An exact match: all three kinds were accepted at least once, and no unknown kind ever got
    // into a log.
    EXPECT_EQ(kinds, (std::set<int>{LevelSim::ASSIGN_SKILL, LevelSim::RELEASE_RATE, LevelSim::NUKE}));
}

}  // namespace
}  // namespace foldwick
