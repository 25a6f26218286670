#include <cstdint>
#include <cstdlib>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "sim/level_sim.h"
#include "sim/sim_const.h"
#include "sim/sim_replay.h"
#include "support/determinism_level.h"

namespace foldwick {

void PrintTo(const SimEvent& event, std::ostream* out) {
    *out << event.type_name() << "(" << event.x << "," << event.y << " dir " << event.dir << " id "
         << event.id << " value " << event.value << ")";
}

namespace {

constexpr unsigned SEEDS[] = {11, 23, 37, 41, 59, 73, 97, 2026};
constexpr int CHECKPOINT_EVERY = 40;
constexpr int SNAPSHOT_TICK = 250;
constexpr int SNAPSHOT_EVERY = 200;

// Everything observable of a simulation that two equal runs must share.
struct SimState {
    std::vector<Mimble> mimbles;
    int tick_count = 0;
    int spawned = 0;
    int saved = 0;
    int lost = 0;
    int release_rate = 0;
    bool finished = false;
    bool nuking = false;
    std::vector<std::int32_t> trap_ready;
    std::vector<std::int32_t> trap_fired;
    SkillStock skills;
    std::vector<std::uint8_t> terrain;
    std::vector<CommandRecord> log;
};

SimState capture(const LevelSim& sim) {
    return {sim.mimbles(),      sim.tick_count(),  sim.spawned(),   sim.saved(),      sim.lost(),
            sim.release_rate(), sim.finished(),    sim.nuking(),    sim.trap_ready(), sim.trap_fired(),
            sim.skills(),       sim.mask().data(), sim.replay_log()};
}

std::string describe(const Mimble& m) {
    std::ostringstream out;
    out << "{id " << m.id << " at " << m.x << "," << m.y << " prev " << m.prev_x << "," << m.prev_y << " dir "
        << m.dir << " state " << static_cast<int>(m.state) << " state_ticks " << m.state_ticks << " fall "
        << m.fall_distance << " bricks " << m.bricks_left << " climb " << m.can_climb << " float "
        << m.has_floater << " bomb " << m.bomb_ticks << " removed " << m.removed << " saved " << m.saved
        << "}";
    return out.str();
}

std::string describe(const CommandRecord& c) {
    std::ostringstream out;
    out << "{tick " << c.tick << " kind " << c.kind << " target " << c.target << " value " << c.value << "}";
    return out.str();
}

std::string describe(const SkillStock& stock) {
    std::ostringstream out;
    for (const auto& [skill, count] : stock.entries()) out << static_cast<int>(skill) << ":" << count << " ";
    return out.str();
}

std::string describe(const std::vector<std::int32_t>& values) {
    std::ostringstream out;
    for (std::int32_t value : values) out << value << " ";
    return out.str();
}

template <typename T>
void note_scalar(std::ostringstream& out, const char* name, const T& expected, const T& actual) {
    if (expected != actual) out << name << " expected " << expected << " got " << actual << "; ";
}

// Reports the first differing element of two lists.
template <typename T>
void note_list(std::ostringstream& out, const char* name, const std::vector<T>& expected,
               const std::vector<T>& actual) {
    if (expected.size() != actual.size()) {
        out << name << " count expected " << expected.size() << " got " << actual.size() << "; ";
        return;
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] == actual[i]) continue;
        out << name << " [" << i << "] expected " << describe(expected[i]) << " got " << describe(actual[i])
            << "; ";
        return;
    }
}

void note_terrain(std::ostringstream& out, const std::vector<std::uint8_t>& expected,
                  const std::vector<std::uint8_t>& actual) {
    if (expected == actual) return;
    if (expected.size() != actual.size()) {
        out << "terrain size expected " << expected.size() << " got " << actual.size() << "; ";
        return;
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] == actual[i]) continue;
        const std::size_t cell = i / TerrainMask::BYTES_PER_PIXEL;
        out << "terrain cell (" << cell % test::DeterminismLevel::WIDTH << ","
            << cell / test::DeterminismLevel::WIDTH << ") byte " << i % TerrainMask::BYTES_PER_PIXEL
            << " expected " << int{expected[i]} << " got " << int{actual[i]} << "; ";
        return;
    }
}

// Empty when both states agree, otherwise what differs first in each part.
std::string state_difference(const SimState& expected, const SimState& actual) {
    std::ostringstream out;
    note_scalar(out, "tick_count", expected.tick_count, actual.tick_count);
    note_scalar(out, "spawned", expected.spawned, actual.spawned);
    note_scalar(out, "saved", expected.saved, actual.saved);
    note_scalar(out, "lost", expected.lost, actual.lost);
    note_scalar(out, "release_rate", expected.release_rate, actual.release_rate);
    note_scalar(out, "finished", expected.finished, actual.finished);
    note_scalar(out, "nuking", expected.nuking, actual.nuking);
    note_scalar(out, "trap_ready", describe(expected.trap_ready), describe(actual.trap_ready));
    note_scalar(out, "trap_fired", describe(expected.trap_fired), describe(actual.trap_fired));
    if (!(expected.skills == actual.skills)) {
        out << "skills expected " << describe(expected.skills) << " got " << describe(actual.skills) << "; ";
    }
    note_list(out, "mimble", expected.mimbles, actual.mimbles);
    note_list(out, "command", expected.log, actual.log);
    note_terrain(out, expected.terrain, actual.terrain);
    return out.str();
}

// One player action, applied by id so that it means the same in a snapshot.
struct Action {
    enum Kind { ASSIGN, RATE, NUKE, UNKNOWN_TARGET, UNKNOWN_KIND };
    Kind kind = ASSIGN;
    int target = -1;
    int value = 0;
};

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
    explicit RandomPlayer(unsigned seed) : _rng(seed), _nuke_tick(300 + pick(1200)) {}

    std::vector<Action> choose(const LevelSim& sim) {
        std::vector<Action> actions;
        const int tick = sim.tick_count();
        if (tick == _nuke_tick || tick == _nuke_tick + 5) actions.push_back({Action::NUKE});
        const int count = pick(8) == 0 ? 2 : 1;
        for (int i = 0; i < count; ++i) add_random_action(sim, actions);
        return actions;
    }

    // Chooses and performs this tick's actions.
    void play(LevelSim& sim) {
        for (const Action& action : choose(sim)) perform(sim, action);
    }

private:
    int pick(int n) { return static_cast<int>(_rng() % static_cast<unsigned>(n)); }

    void add_random_action(const LevelSim& sim, std::vector<Action>& actions) {
        const int roll = pick(100);
        if (roll < 25) {
            const int target = random_present_id(sim);
            if (target >= 0) actions.push_back({Action::ASSIGN, target, pick(SKILL_COUNT)});
        } else if (roll < 27) {
            actions.push_back({Action::RATE, -1, pick(41) - 20});
        } else if (roll == 27) {
            actions.push_back(
                {Action::UNKNOWN_TARGET, static_cast<int>(sim.mimbles().size()) + pick(3), pick(8)});
        } else if (roll == 28) {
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
    std::map<int, SimState> checkpoints;
    std::vector<CommandRecord> log;
    std::set<EventType> events;
    std::set<State> states;
    int final_tick = 0;
};

LiveRun run_live(unsigned seed) {
    const test::DeterminismLevel level;
    LevelSim sim = level.fresh_sim();
    RandomPlayer player(seed);
    LiveRun run;
    while (!sim.finished()) {
        player.play(sim);
        if (sim.tick_count() % CHECKPOINT_EVERY == 0) run.checkpoints.emplace(sim.tick_count(), capture(sim));
        sim.tick();
        for (const SimEvent& event : sim.take_events()) run.events.insert(event.type);
        for (const Mimble& mimble : sim.mimbles()) {
            if (!mimble.removed) run.states.insert(mimble.state);
        }
    }
    run.checkpoints.emplace(sim.tick_count(), capture(sim));
    run.log = sim.replay_log();
    run.final_tick = sim.tick_count();
    return run;
}

enum class LogForm { TYPED, JSON_INTEGERS, JSON_REALS };

nlohmann::json log_as_json(const std::vector<CommandRecord>& log, bool as_reals) {
    auto number = [as_reals](int value) {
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
    const test::DeterminismLevel level;
    for (LogForm form : {LogForm::TYPED, LogForm::JSON_INTEGERS, LogForm::JSON_REALS}) {
        SCOPED_TRACE(form_name(form));
        SimReplay replay = make_replay(form, level.fresh_sim(), run.log);
        ASSERT_EQ(replay.error(), "");
        std::size_t compared = 0;
        for (;;) {
            const int tick = replay.sim().tick_count();
            if (const auto found = run.checkpoints.find(tick); found != run.checkpoints.end()) {
                ASSERT_EQ(state_difference(found->second, capture(replay.sim())), "") << "at tick " << tick;
                ++compared;
            }
            if (replay.sim().finished()) break;
            ASSERT_TRUE(replay.step()) << "at tick " << tick << ": " << replay.error();
        }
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
    const test::DeterminismLevel level;
    LevelSim source = level.fresh_sim();
    RandomPlayer player(seed);
    std::vector<LevelSim> copies;
    while (!source.finished()) {
        if (source.tick_count() % SNAPSHOT_EVERY == SNAPSHOT_EVERY / 2) copies.push_back(source.snapshot());
        for (const Action& action : player.choose(source)) {
            const bool accepted = perform(source, action);
            for (LevelSim& copy : copies) {
                ASSERT_EQ(perform(copy, action), accepted) << "at tick " << source.tick_count();
            }
        }
        source.tick();
        const SimState expected = capture(source);
        const std::vector<SimEvent> events = source.take_events();
        for (std::size_t i = 0; i < copies.size(); ++i) {
            SCOPED_TRACE("snapshot taken at tick " + std::to_string(SNAPSHOT_EVERY / 2 + SNAPSHOT_EVERY * i));
            copies[i].tick();
            ASSERT_EQ(state_difference(expected, capture(copies[i])), "")
                << "at tick " << source.tick_count();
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
    const test::DeterminismLevel level;
    LevelSim source = level.fresh_sim();
    RandomPlayer player(seed);
    while (source.tick_count() < SNAPSHOT_TICK) {
        player.play(source);
        source.tick();
    }
    const SimState before = capture(source);
    LevelSim copy = source.snapshot();
    EXPECT_TRUE(copy.take_events().empty()) << "pending events stay with the source";
    ASSERT_FALSE(source.take_events().empty());
    play_on(copy, seed + 1);
    ASSERT_NE(state_difference(before, capture(copy)), "") << "the snapshot should have moved on";
    EXPECT_EQ(state_difference(before, capture(source)), "") << "changing the snapshot changed the source";

    LevelSim second = source.snapshot();
    play_on(source, seed + 2);
    EXPECT_EQ(state_difference(before, capture(second)), "") << "changing the source changed its snapshot";
}

// The blocker test read straight from its rule, by a scan of every mimble.
bool blocked_by_scan(const LevelSim& sim, const Mimble& walker) {
    for (const Mimble& other : sim.mimbles()) {
        if (other.id == walker.id || other.removed || other.state != State::BLOCKER) continue;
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
    const test::DeterminismLevel level;
    LevelSim sim = level.fresh_sim();
    RandomPlayer player(seed);
    int blocked_seen = 0;
    while (!sim.finished()) {
        player.play(sim);
        sim.tick();
        for (const Mimble& mimble : sim.mimbles()) {
            if (mimble.removed) continue;
            const bool expected = blocked_by_scan(sim, mimble);
            ASSERT_EQ(sim.is_blocked(mimble), expected)
                << describe(mimble) << " at tick " << sim.tick_count();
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
    EXPECT_EQ(kinds, (std::set<int>{LevelSim::ASSIGN_SKILL, LevelSim::RELEASE_RATE, LevelSim::NUKE}));
}

}  // namespace
}  // namespace foldwick
