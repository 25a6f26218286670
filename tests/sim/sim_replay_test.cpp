/*
 * Tests SimReplay, which takes over a level simulation and a list of timed commands, checks the
 * list and then feeds it to the simulation. Construction validates first and gives the commands
 * due at tick 0; after that a successful step ticks once and then gives the commands due at the
 * new tick. The expectations read the outcome back through error(), failure(), the cursor and the
 * simulation's own command log. Later tests set replays against live runs, snapshots and one
 * another, to show that the same commands lead to the same states.
 */
#include "sim/sim_replay.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/difficulty_levels.h"
#include "support/level_fixture.h"

namespace foldwick {
namespace {

using nlohmann::json;
using test::LevelFixture;

// The tests compare error() with these texts as whole strings, so rewording a message in SimReplay
// needs the same change here.
const std::string BAD_FORMAT = "Neplatný formát příkazu.";
// Also the answer for a missing key: a map with "tik" in place of "tick" has four keys, passes the
// format check and then fails because no number is found under "tick".
const std::string NOT_NUMBERS = "Příkaz musí obsahovat celá čísla.";
const std::string OUT_OF_RANGE = "Číslo příkazu je mimo rozsah.";
const std::string FRACTION = "Příkaz obsahuje neceločíselnou hodnotu.";
const std::string BAD_PAYLOAD = "Neznámý druh příkazu nebo neplatné argumenty.";
// Covers a first tick below 0 as well as a tick smaller than the one before it.
const std::string UNSORTED = "Příkazy nejsou seřazené podle tiku.";
const std::string NOT_FRESH = "Replay vyžaduje čerstvou simulaci.";
const std::string ENDED_EARLY = "Level skončil před posledním příkazem.";

// The index counts from 0 over the whole list, so refused(1, 10) names the second command.
std::string refused(int index, int tick) {
    return "Příkaz " + std::to_string(index) + " v tiku " + std::to_string(tick) + " nelze provést.";
}

// The parameters are json rather than int so that a case can put a string, a boolean, null or a
// real into one field and keep the other three valid.
json command(json tick, json kind, json target, json value) {
    return {{"tick", tick}, {"kind", kind}, {"target", target}, {"value", value}};
}

// A floor level at release rate 50 with every skill in stock.
LevelFixture replay_level() {
    LevelFixture level;
    level.spec.mimble_count = 10;
    // This rate is also the lower bound for rate commands: 49 is a bad payload, while 50 passes
    // validation and is refused only when it is applied, because it changes nothing.
    level.spec.release_rate = 50;
    for (Skill skill : SKILL_ORDER) level.spec.skills.set(skill, 3);
    // The block covers columns 200 to 211 and the 30 rows directly above the floor.
    level.paint(200, LevelFixture::FLOOR - 30, 12, 30);
    return level;
}

// Steps until the replay stops or reaches `tick`; returns the tick of the last step.
int step_to(SimReplay& replay, int tick) {
    // The result of run_to is dropped on purpose: some callers expect an early stop and compare
    // the tick reached instead.
    replay.run_to(tick);
    return replay.sim().tick_count();
}

// JSON text has no way to write these two, but a json value built in memory can hold them, so
// validation has to cope with them.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// Each case pairs one good command with one bad item. If commands were applied while the list was
// still being read, the rate would already be 55 when the bad item turned up.
TEST(SimReplay, InvalidListIsRejectedBeforeAnythingIsApplied) {
    // Every list starts with a valid rate change at tick 0, which must not be applied.
    struct Case {
        const char* name;
        json item;
        std::string error;
    };
    // The rows also fix the order of the checks. An item goes through shape, then tick, kind and
    // the other fields, then payload, then tick order. Within one number the range comes before
    // the fraction: 2147483647.5 is above 2147483647, so it is out of range although it has a
    // fraction too. The field order shows in the pair (1.5, "x") and ("x", 1.5), where the tick
    // decides both times. The range leaves out -2147483648, the lowest 32-bit value.
    const Case cases[] = {
        {"an array instead of a map", json::array({5, 1, -1, 60}), BAD_FORMAT},
        {"a number instead of a map", 5, BAD_FORMAT},
        {"three keys", {{"tick", 5}, {"kind", 1}, {"target", -1}}, BAD_FORMAT},
        {"a fifth key", {{"tick", 5}, {"kind", 1}, {"target", -1}, {"value", 60}, {"note", 0}}, BAD_FORMAT},
        {"a misspelt key", {{"tik", 5}, {"kind", 1}, {"target", -1}, {"value", 60}}, NOT_NUMBERS},
        {"a string", command(5, 1, -1, "60"), NOT_NUMBERS},
        {"a boolean", command(true, 1, -1, 60), NOT_NUMBERS},
        {"a null", command(5, nullptr, -1, 60), NOT_NUMBERS},
        {"a fraction", command(12.5, 1, -1, 60), FRACTION},
        {"a fraction in the value", command(5, 1, -1, 60.25), FRACTION},
        {"above the integer range", command(2147483648.0, 1, -1, 60), OUT_OF_RANGE},
        {"above the integer range as an integer", command(int64_t{2147483648}, 1, -1, 60), OUT_OF_RANGE},
        {"the lowest 32-bit integer", command(5, 0, int64_t{-2147483648LL}, 0), OUT_OF_RANGE},
        {"out of range wins over the fraction", command(2147483647.5, 1, -1, 60), OUT_OF_RANGE},
        {"not a number", command(5, 1, -1, NaN), OUT_OF_RANGE},
        {"infinite", command(INF, 1, -1, 60), OUT_OF_RANGE},
        {"tick checked before kind", command(1.5, "x", -1, 60), FRACTION},
        {"kind checked after tick", command("x", 1.5, -1, 60), NOT_NUMBERS},
        {"assignment to target -1", command(5, 0, -1, 0), BAD_PAYLOAD},
        {"assignment of skill 8", command(5, 0, 0, 8), BAD_PAYLOAD},
        {"assignment of skill -1", command(5, 0, 0, -1), BAD_PAYLOAD},
        {"release rate with a target", command(5, 1, 0, 60), BAD_PAYLOAD},
        {"release rate below the level's rate", command(5, 1, -1, 49), BAD_PAYLOAD},
        {"release rate above 99", command(5, 1, -1, 100), BAD_PAYLOAD},
        {"nuke with a value", command(5, 2, -1, 1), BAD_PAYLOAD},
        {"nuke with a target", command(5, 2, 0, 0), BAD_PAYLOAD},
        {"kind 3", command(5, 3, -1, 0), BAD_PAYLOAD},
        {"kind -1", command(5, -1, -1, 0), BAD_PAYLOAD},
        {"payload checked before order", command(-1, 7, -1, 0), BAD_PAYLOAD},
        {"a tick below 0", command(-1, 1, -1, 60), UNSORTED},
    };
    for (const Case& c : cases) {
        // The good command comes first and is due at tick 0, the one moment at which construction
        // itself applies commands.
        const json commands = json::array({command(0, 1, -1, 55), c.item});
        SimReplay replay(replay_level().sim(), commands);
        EXPECT_EQ(replay.error(), c.error) << "case " << c.name;
        // 50 is the level's own rate; 55 here would mean that the first command got through.
        EXPECT_EQ(replay.sim().release_rate(), 50) << "case " << c.name << ": nothing applied";
        EXPECT_TRUE(replay.sim().replay_log().empty()) << "case " << c.name;
        // The error is final: a step after it returns false and leaves the tick count at 0.
        EXPECT_FALSE(replay.step()) << "case " << c.name;
        EXPECT_EQ(replay.sim().tick_count(), 0) << "case " << c.name << ": a failed replay does not tick";
    }
}

TEST(SimReplay, TicksMustNotDecreaseNorStartBelowZero) {
    // In the first list the two commands at tick 10 are fine, since equal ticks are allowed, and
    // the drop from 10 to 5 is the fault. The second list rises from -1 to 0, so only its negative
    // start can be the reason for the error.
    const json lists[] = {
        json::array(
            {command(0, 1, -1, 55), command(10, 1, -1, 60), command(10, 1, -1, 70), command(5, 1, -1, 80)}),
        json::array({command(-1, 1, -1, 55), command(0, 1, -1, 60)}),
    };
    for (const json& commands : lists) {
        SimReplay replay(replay_level().sim(), commands);
        EXPECT_EQ(replay.error(), UNSORTED) << commands.dump();
        EXPECT_EQ(replay.sim().release_rate(), 50) << commands.dump();
        EXPECT_TRUE(replay.sim().replay_log().empty()) << commands.dump();
    }
}

TEST(SimReplay, FirstBadItemDecides) {
    // The first item has a fraction and the second a fifth key. Getting FRACTION shows that items
    // are checked completely one after the other; a pass over the shapes of the whole list would
    // have reported BAD_FORMAT first.
    const json commands = json::array(
        {command(3, 1, -1, 60.5), {{"tick", 5}, {"kind", 1}, {"target", -1}, {"value", 60}, {"x", 1}}});
    EXPECT_EQ(SimReplay(replay_level().sim(), commands).error(), FRACTION);
}

TEST(SimReplay, RealsWithoutFractionAndParsedNumbersAreAccepted) {
    // Both lists mean the same thing. One holds whole-valued doubles, the other parsed integers
    // with the keys of the second item in a different order, so neither the number type nor the
    // key order may matter.
    const json lists[] = {
        json::array({command(0.0, 1.0, -1.0, 60.0), command(12.0, 2.0, -1.0, 0.0)}),
        json::parse(R"([{"tick": 0, "kind": 1, "target": -1, "value": 60},
                        {"value": 0, "target": -1, "kind": 2, "tick": 12}])"),
    };
    for (const json& commands : lists) {
        SimReplay replay(replay_level().sim(), commands);
        ASSERT_EQ(replay.error(), "") << commands.dump();
        EXPECT_EQ(replay.sim().release_rate(), 60) << "the tick-0 command acts at construction";
        // The list has two commands and the one for tick 0 is used up before the first step.
        EXPECT_EQ(replay.commands_remaining(), 1);
        EXPECT_EQ(replay.sim().tick_count(), 0);
        // One tick short of the nuke, so the next step shows exactly when it is applied.
        EXPECT_EQ(step_to(replay, 11), 11);
        EXPECT_FALSE(replay.sim().nuking());
        EXPECT_EQ(replay.commands_remaining(), 1);
        EXPECT_TRUE(replay.step());
        EXPECT_TRUE(replay.sim().nuking()) << "applied after tick 12";
        EXPECT_EQ(replay.commands_remaining(), 0);
        // The log holds the commands as plain integers with the tick at which they were given,
        // whichever way the list spelt them.
        EXPECT_EQ(replay.sim().replay_log(), (std::vector<CommandRecord>{{0, LevelSim::RELEASE_RATE, -1, 60},
                                                                         {12, LevelSim::NUKE, -1, 0}}));
    }
}

// 2147483647 is the top of the accepted range, one below the value rejected as out of range above.
// The command stays pending while the simulation steps normally.
TEST(SimReplay, LargestTickIsValidAndWaits) {
    SimReplay replay(replay_level().sim(), json::array({command(2147483647, 1, -1, 60)}));
    EXPECT_EQ(replay.error(), "");
    EXPECT_EQ(replay.commands_remaining(), 1);
    EXPECT_TRUE(replay.step());
}

TEST(SimReplay, EmptyListIsValid) {
    SimReplay replay(replay_level().sim(), json::array());
    EXPECT_EQ(replay.error(), "");
    EXPECT_EQ(replay.commands_remaining(), 0);
    EXPECT_TRUE(replay.step());
    EXPECT_EQ(replay.sim().tick_count(), 1);
}

// A replay counts its ticks and commands from the very start, so a simulation that has already
// ticked or logged something is turned away even if the list itself is valid.
TEST(SimReplay, NeedsAFreshSimulation) {
    struct Case {
        const char* name;
        void (*spoil)(LevelSim&);
    };
    // The second case is still at tick 0 and differs only by its log entry, so looking at the tick
    // count alone would let it through.
    const Case cases[] = {
        {"ticked once", [](LevelSim& sim) { sim.tick(); }},
        {"with a logged command", [](LevelSim& sim) { sim.change_release_rate(1); }},
        {"released a mimble", [](LevelSim& sim) { test::run_to_tick(sim, 34); }},
    };
    for (const Case& c : cases) {
        LevelSim sim = replay_level().sim();
        c.spoil(sim);
        const int tick = sim.tick_count();
        const int rate = sim.release_rate();
        // The command is due at the simulation's present tick and has a valid payload, which
        // leaves the used simulation as the only ground for an error. Were it applied, the rate
        // would become 70.
        SimReplay replay(std::move(sim), json::array({command(tick, 1, -1, 70)}));
        EXPECT_EQ(replay.error(), NOT_FRESH) << "case " << c.name;
        EXPECT_EQ(replay.sim().release_rate(), rate) << "case " << c.name;
        EXPECT_FALSE(replay.step()) << "case " << c.name;
        EXPECT_EQ(replay.sim().tick_count(), tick) << "case " << c.name;
    }
}

TEST(SimReplay, RefusedCommandStopsTheReplayWithItsIndexAndTick) {
    LevelFixture short_level = replay_level();
    // Without hatches nothing is released, and the one-second limit ends this level at tick 17.
    short_level.spec.hatches = {};
    short_level.spec.time_limit_seconds = 1;
    const LevelFixture normal = replay_level();
    struct Run {
        const char* name;
        // Held by reference, so the two fixtures have to outlive the table.
        const LevelFixture& level;
        json commands;
        std::string error;
        int stopped_at;
        int remaining;
    };
    // These lists pass validation and fail only against the state of the simulation. The refused
    // command still counts as remaining: in the first row command 0 is used up and command 1 is
    // not, which leaves 1. The last two rows differ by one tick. At tick 17 the level has just
    // finished, so the nuke is due and is refused; at tick 18 it never comes due, and the error is
    // ENDED_EARLY.
    const Run runs[] = {
        {"assignment to a mimble not yet released", normal,
         json::array({command(0, 1, -1, 60), command(10, 0, 3, 0)}), refused(1, 10), 10, 1},
        {"a second nuke", normal, json::array({command(40, 2, -1, 0), command(41, 2, -1, 0)}), refused(1, 41),
         41, 1},
        {"a rate equal to the current one", normal, json::array({command(0, 1, -1, 50)}), refused(0, 0), 0,
         1},
        {"a command on the tick the level finishes", short_level, json::array({command(17, 2, -1, 0)}),
         refused(0, 17), 17, 1},
        {"a command after the level finished", short_level, json::array({command(18, 2, -1, 0)}), ENDED_EARLY,
         17, 1},
    };
    for (const Run& r : runs) {
        SimReplay replay(r.level.sim(), r.commands);
        // 1000 lies far beyond the stopping ticks in the table, so the replay stops by itself and
        // not at the target. For the row with a refusal at tick 0 it has already stopped during
        // construction.
        const int stopped = step_to(replay, 1000);
        EXPECT_EQ(replay.error(), r.error) << "case " << r.name;
        EXPECT_EQ(stopped, r.stopped_at) << "case " << r.name;
        EXPECT_EQ(replay.commands_remaining(), r.remaining) << "case " << r.name;
        EXPECT_FALSE(replay.step()) << "case " << r.name;
        EXPECT_EQ(replay.sim().tick_count(), r.stopped_at) << "case " << r.name << ": nothing more runs";
    }
}

// The counterpart of ENDED_EARLY: with its one command used up at tick 3, reaching the end of the
// level is a normal stop.
TEST(SimReplay, FinishedLevelWithoutPendingCommandsEndsWithoutError) {
    LevelFixture level = replay_level();
    level.spec.hatches = {};
    level.spec.time_limit_seconds = 1;
    SimReplay replay(level.sim(), json::array({command(3, 1, -1, 70)}));
    EXPECT_EQ(step_to(replay, 16), 16);
    EXPECT_TRUE(replay.step()) << "the finishing tick itself is fine";
    EXPECT_TRUE(replay.sim().finished());
    // False here means only that there is nothing left to run; error() is what tells this apart
    // from a failure.
    EXPECT_FALSE(replay.step());
    EXPECT_EQ(replay.error(), "");
    EXPECT_EQ(replay.sim().tick_count(), 17);
}

// Records skip the JSON checks, as their fields are integers already, but the payload and order
// checks apply to them too.
TEST(SimReplay, TypedListIsValidatedTheSameWay) {
    struct Case {
        const char* name;
        std::vector<CommandRecord> commands;
        std::string error;
    };
    const Case cases[] = {
        {"unsorted", {{10, 1, -1, 60}, {5, 1, -1, 70}}, UNSORTED},
        {"unknown kind", {{0, 7, -1, 0}}, BAD_PAYLOAD},
        {"valid", {{0, 1, -1, 60}, {5, 2, -1, 0}}, ""},
    };
    for (const Case& c : cases) {
        SimReplay replay(replay_level().sim(), c.commands);
        EXPECT_EQ(replay.error(), c.error) << "case " << c.name;
        // The valid list sets the rate to 60 at tick 0, during construction; a rejected one leaves
        // it at the level's 50.
        EXPECT_EQ(replay.sim().release_rate(), c.error.empty() ? 60 : 50) << "case " << c.name;
    }
}

// A live run with every kind of command; returns snapshots at the given ticks.
std::vector<LevelSim> live_run(const LevelFixture& level, const std::vector<int>& checkpoints) {
    // The checkpoints must be ascending and not empty, since the last one bounds the loop.
    LevelSim sim = level.sim();
    std::vector<LevelSim> snapshots;
    const auto assign = [&sim](int id, Skill skill) {
        // EXPECT and not ASSERT, because a GoogleTest ASSERT returns without a value and so cannot
        // be used in a function that returns the snapshots.
        EXPECT_TRUE(sim.assign_skill(sim.mimbles().at(id), skill))
            << "live " << skill_name(skill) << " to " << id;
    };
    // At the top of the loop the simulation stands at `tick`. Commands come first, then the
    // snapshot, then the tick, so a snapshot includes the commands given at its own tick. A replay
    // does the same, ticking and then applying what is due, and the states could not match at a
    // shared tick otherwise.
    for (int tick = 0; tick <= checkpoints.back(); ++tick) {
        switch (tick) {
            case 0:
                EXPECT_TRUE(sim.change_release_rate(20));
                break;
            case 40:
                assign(0, Skill::BUILDER);
                break;
            case 60:
                assign(1, Skill::CLIMBER);
                break;
            case 61:
                // The argument is a change and not a new rate: 50 + 20 = 70 at tick 0, and 70 - 10
                // = 60 here.
                EXPECT_TRUE(sim.change_release_rate(-10));
                break;
            case 70:
                assign(0, Skill::BASHER);
                break;
            case 90:
                assign(2, Skill::BOMBER);
                break;
            case 100:
                assign(1, Skill::DIGGER);
                break;
            case 130:
                assign(3, Skill::MINER);
                break;
            case 150:
                assign(4, Skill::BLOCKER);
                break;
            case 160:
                assign(5, Skill::FLOATER);
                break;
            case 250:
                EXPECT_TRUE(sim.start_nuke());
                break;
        }
        for (int checkpoint : checkpoints)
            if (checkpoint == tick) snapshots.push_back(sim.snapshot());
        sim.tick();
    }
    return snapshots;
}

TEST(SimReplay, ReplayOfALogReachesTheSameStatesAsTheLiveRun) {
    const LevelFixture level = replay_level();
    const std::vector<int> checkpoints = {50, 120, 200, 300};
    const std::vector<LevelSim> live = live_run(level, checkpoints);
    // The last snapshot is taken at tick 300, after the last command at 250, so its log is the
    // complete one.
    const std::vector<CommandRecord> log = live.back().replay_log();
    // Two rate changes, eight skills and the nuke. A skill refused in the live run would be
    // missing here and make the comparison below weaker.
    ASSERT_EQ(log.size(), 11u);

    json as_reals = json::array();
    // Turning the integers into doubles sends the log through the JSON constructor as whole-valued
    // reals; the second replay takes the records directly.
    for (const CommandRecord& c : log)
        as_reals.push_back(command(double(c.tick), double(c.kind), double(c.target), double(c.value)));
    SimReplay from_json(level.sim(), as_reals);
    SimReplay from_records(level.sim(), log);
    for (SimReplay* replay : {&from_json, &from_records}) {
        ASSERT_EQ(replay->error(), "");
        for (std::size_t i = 0; i < checkpoints.size(); ++i) {
            // Stops the test at the first missed checkpoint, since the states after it would
            // differ anyway, and prints why the replay stopped.
            ASSERT_EQ(step_to(*replay, checkpoints[i]), checkpoints[i]) << replay->error();
            EXPECT_TRUE(test::same_state(replay->sim(), live[i])) << "at tick " << checkpoints[i];
        }
        EXPECT_EQ(replay->commands_remaining(), 0);
    }
}

// Gives the simulation its own copy of the terrain, so one level can serve several replays.
LevelSim fresh_sim(const test::DifficultyLevel& level) { return LevelSim(level.spec, level.terrain.copy()); }

TEST(SimReplay, OneResumedFromASnapshotStepsLikeOneFromTheStart) {
    const test::DifficultyLevel level = test::basher_level();
    SimReplay whole(fresh_sim(level), level.solution);
    ASSERT_TRUE(whole.run_to(100));
    // The full solution is passed again, not just its remainder; resumed() works out where to go
    // on. Nothing of it has been given by tick 100, hence the cursor at 0.
    SimReplay resumed = SimReplay::resumed(whole.sim().snapshot(), level.solution);
    EXPECT_EQ(resumed.cursor(), 0u);
    // Both advance in lockstep and are compared after every tick, so a difference is reported at
    // the tick where it first appears. The loop ends when `whole` can go no further, and `resumed`
    // has to stop at the same point.
    while (whole.step()) {
        ASSERT_TRUE(resumed.step()) << resumed.error();
        ASSERT_TRUE(test::same_state(resumed.sim(), whole.sim())) << "tick " << whole.sim().tick_count();
    }
    EXPECT_FALSE(resumed.step());
    EXPECT_EQ(resumed.commands_remaining(), 0);
    EXPECT_TRUE(resumed.sim().finished() && resumed.sim().is_won());
}

TEST(SimReplay, ResumedAtTheTickOfACommandAppliesTheCommandsLeftThere) {
    LevelSim sim = replay_level().sim();
    test::run_to_tick(sim, 40);
    ASSERT_TRUE(sim.change_release_rate(10));
    // Taken between two commands of tick 40. The snapshot's log holds the rate change but not the
    // nuke, while the list passed below holds both, so the tick alone cannot tell which are still
    // to be given. Giving the rate change a second time would be refused, as the rate is already
    // 60.
    const LevelSim snapshot = sim.snapshot();
    ASSERT_TRUE(sim.start_nuke());
    SimReplay resumed = SimReplay::resumed(snapshot, sim.replay_log());
    EXPECT_TRUE(resumed.sim().nuking()) << "the nuke came after the snapshot, at the same tick";
    EXPECT_EQ(resumed.commands_remaining(), 0);
    EXPECT_TRUE(test::same_state(resumed.sim(), sim));
}

TEST(SimReplay, RunToReportsTheRefusedCommandOrAnEarlierEnd) {
    using Kind = SimReplay::Failure::Kind;
    LevelFixture level = replay_level();
    // The level runs 17 ticks a second, so it ends at tick 170.
    level.spec.time_limit_seconds = 10;
    // Mimble 0 is released at tick 34: a skill for it at tick 20 is refused.
    const std::vector<CommandRecord> too_early = {test::release_rate_at(5, 60),
                                                  test::assign_at(20, 0, Skill::CLIMBER)};
    // This variable hides the helper refused(), so the expected message is written out below.
    SimReplay refused(level.sim(), too_early);
    EXPECT_FALSE(refused.run_to(100));
    // In order: the kind of failure, the index of the command, the tick and the reason. GONE is
    // also the reason for a mimble that has not been released yet.
    EXPECT_EQ(refused.failure(), (SimReplay::Failure{Kind::REFUSED, 1, 20, SkillRules::Refusal::GONE}));
    EXPECT_EQ(refused.error(), "Příkaz 1 v tiku 20 nelze provést.");
    EXPECT_EQ(refused.sim().tick_count(), 20);

    SimReplay ended(level.sim(), std::vector<CommandRecord>{});
    EXPECT_FALSE(ended.run_to(1000));
    EXPECT_EQ(ended.failure().kind, Kind::NONE) << "no command was left: the level just ended first";
    EXPECT_EQ(ended.sim().tick_count(), 170);

    SimReplay with_commands_left(level.sim(), {test::release_rate_at(500, 60)});
    EXPECT_FALSE(with_commands_left.run_to(1000));
    // The tick is the one at which the level ended, 170, and not the 500 of the command that was
    // never reached.
    EXPECT_EQ(with_commands_left.failure(),
              (SimReplay::Failure{Kind::ENDED_EARLY, 0, 170, SkillRules::Refusal::NONE}));
    EXPECT_EQ(with_commands_left.error(), ENDED_EARLY);
}

// The difficulty measure gives late commands and lives with refusals; a log played back does neither.
TEST(SimReplay, LenientRulesApplyLateCommandsAndDropRefusals) {
    const std::vector<CommandRecord> commands = {
        test::assign_at(20, 0, Skill::CLIMBER),  // refused: mimble 0 comes at tick 34
        test::assign_at(40, 0, Skill::FLOATER),
        test::release_rate_at(40, 70),
    };
    SimReplay strict(replay_level().sim(), commands);
    SimReplay lenient(replay_level().sim(), commands, SimReplay::Rules::LENIENT);
    EXPECT_FALSE(strict.run_to(50));
    EXPECT_EQ(strict.failure().kind, SimReplay::Failure::Kind::REFUSED);
    EXPECT_TRUE(lenient.run_to(50)) << lenient.error();
    // The log has just the commands that took effect: the dropped one leaves no trace, and the
    // order of the two at tick 40 is kept.
    EXPECT_EQ(lenient.sim().replay_log(), (std::vector<CommandRecord>{commands[1], {40, 1, -1, 70}}));

    // A command whose tick has passed: strict never gives it, lenient gives it at once.
    LevelSim sim = replay_level().sim();
    const std::vector<CommandRecord> late = {test::release_rate_at(10, 70)};
    test::run_to_tick(sim, 30);
    // Both calls work on the same simulation at tick 30. The strict one has to come first and
    // leave it untouched, so that the log entry checked last can only come from the lenient one.
    EXPECT_EQ(SimReplay::apply_due(sim, late, 0, SimReplay::Rules::STRICT).cursor, 0u);
    EXPECT_EQ(SimReplay::apply_due(sim, late, 0, SimReplay::Rules::LENIENT).cursor, 1u);
    // Logged at tick 30, when the command was really given, and not at the 10 it was planned for.
    EXPECT_EQ(sim.replay_log(), (std::vector<CommandRecord>{{30, LevelSim::RELEASE_RATE, -1, 70}}));
}

TEST(SimReplay, ACopyGoesOnWithTheOtherList) {
    const test::DifficultyLevel level = test::basher_level();
    SimReplay original(fresh_sim(level), level.solution);
    ASSERT_TRUE(original.run_to(100));
    // An empty list from tick 100 on. The original gives its first command between ticks 101 and
    // 130 while the copy gives none, so their first mimbles end up in different states.
    SimReplay copy = original.resumed_with({});
    ASSERT_TRUE(original.run_to(130));
    ASSERT_TRUE(copy.run_to(130));
    EXPECT_EQ(original.cursor(), 1u);
    EXPECT_EQ(copy.cursor(), 0u);
    EXPECT_NE(original.sim().mimbles()[0].state, copy.sim().mimbles()[0].state);
}

TEST(SimReplay, SameStateNeedsEverythingThatDecidesTheFuture) {
    const test::DifficultyLevel level = test::release_timing_level();
    const std::vector<CommandRecord> early = {test::release_rate_at(20, 75)};
    // The first release happens during tick 34, and the next one is scheduled there from the rate
    // in force. With the change at 20 that is already 75; with the change at 34 it comes after the
    // tick, so the old rate still sets the next release.
    const std::vector<CommandRecord> late = {test::release_rate_at(34, 75)};
    TerrainMask dug = level.terrain.copy();
    // A single pixel is enough to make the terrain count as different.
    dug.erase_rect(200, 90, 1, 1);

    SimReplay reference(fresh_sim(level), early);
    reference.run_to(40);
    SimReplay same(fresh_sim(level), early);
    same.run_to(40);
    EXPECT_TRUE(same.same_state_as(reference));

    SimReplay earlier_tick(fresh_sim(level), early);
    earlier_tick.run_to(39);
    EXPECT_FALSE(earlier_tick.same_state_as(reference)) << "another tick";

    // Equal to see, but the second mimble was scheduled at the old rate.
    SimReplay scheduled_late(fresh_sim(level), late);
    // By tick 40 mimbles and rate agree in both replays, so a comparison of those two alone would
    // call them equal. The pending release tick is what still separates them.
    scheduled_late.run_to(40);
    EXPECT_EQ(scheduled_late.sim().mimbles(), reference.sim().mimbles());
    EXPECT_EQ(scheduled_late.sim().release_rate(), reference.sim().release_rate());
    EXPECT_FALSE(scheduled_late.same_state_as(reference)) << "another release tick";

    SimReplay other_terrain(LevelSim(level.spec, std::move(dug)), early);
    other_terrain.run_to(40);
    EXPECT_FALSE(other_terrain.same_state_as(reference)) << "another terrain";
}

TEST(SimReplay, OutcomeIsSettledOnceNothingCanChangeIt) {
    test::DifficultyLevel level = test::loose_bridge_level();
    level.spec.save_required = 0;
    const std::vector<CommandRecord> none;
    // The outcome is an optional bool: true for won, false for lost, and no value while it is
    // still open.
    EXPECT_EQ(SimReplay(fresh_sim(level), none).settled_outcome(), true) << "nothing required, nothing left";
    SimReplay pending(fresh_sim(level), level.solution);
    EXPECT_EQ(pending.settled_outcome(), std::nullopt) << "a command left that may be refused";

    // The level has four mimbles. Once one has fallen, 4 - 1 = 3 is below the required 4, and the
    // loss is certain before the level has finished.
    level.spec.save_required = 4;
    SimReplay idle(fresh_sim(level), none);
    EXPECT_EQ(idle.settled_outcome(), std::nullopt);
    idle.run_to(130);
    EXPECT_EQ(idle.settled_outcome(), false) << "the first mimble fell, only three are left";

    const std::vector<CommandRecord> too_early = {test::assign_at(10, 0, Skill::BUILDER)};
    SimReplay refused(fresh_sim(level), too_early);
    refused.run_to(10);
    EXPECT_EQ(refused.failure().kind, SimReplay::Failure::Kind::REFUSED);
    // A strict replay cannot go on after a refusal, so the outcome is settled as lost though the
    // level itself is still running.
    EXPECT_EQ(refused.settled_outcome(), false);
}

TEST(SimReplay, AFinishedLevelWithCommandsLeftIsLost) {
    test::DifficultyLevel level = test::loose_bridge_level();
    level.spec.hatches.clear();
    // With nothing required and no commands the outcome would be a win, so the loss at the end
    // comes from the unreached command alone.
    level.spec.save_required = 0;
    level.spec.time_limit_seconds = 1;
    const std::vector<CommandRecord> after_the_end = {test::release_rate_at(100, 60)};
    SimReplay replay(fresh_sim(level), after_the_end);
    replay.run_to(17);
    EXPECT_TRUE(replay.sim().finished());
    // The failure is known as soon as the level ends at tick 17, without a further step towards
    // tick 100.
    EXPECT_EQ(replay.failure().kind, SimReplay::Failure::Kind::ENDED_EARLY);
    EXPECT_EQ(replay.settled_outcome(), false);
}

}  // namespace
}  // namespace foldwick
