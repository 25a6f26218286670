/*
 * Runs small painted levels tick by tick and checks where a mimble stands, which way it faces and
 * what state it is in as it walks, falls, floats, climbs or dies. Each scenario paints terrain,
 * places a hatch and grants skills before start() hands back a simulation in which the first
 * mimble is already out. From there the tests assign skills, advance the clock and compare poses
 * as text, with x, y and direction in one string. Events pile up until they are taken, so tests
 * that check them empty the queue first. Tick numbers in the expectations count from the start of
 * the level, not from the release.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/level_fixture.h"

namespace foldwick {
namespace {

using Kind = TerrainMask::Kind;
using test::describe;
using test::first;
using test::GROUND;
using test::LevelFixture;
using test::pose;
using test::run_to_tick;
using test::START_X;
using test::take_described_events;
using test::tick_until;

// The tick at which start() leaves the simulation, 34 going by the expectations below: the first
// tick after it is number 35.
constexpr int RELEASE = SimConst::HATCH_OPEN_TICKS;

LevelFixture flat_floor() { return test::flat_floor(100); }

// A thin ledge at row 20 ending at column 20, and ground `drop` rows lower to its right.
LevelFixture ledge_over_drop(int drop) {
    LevelFixture scenario = LevelFixture::bare(100, 100);
    // The ground is 80 - drop rows high, so it reaches the bottom of the 100-row level whatever
    // the drop. With a drop of 61 its top row is 20 + 61 = 81. The hatch sits on the ledge, so the
    // mimble starts as a walker on its last column.
    scenario.paint(0, 20, 21, 1).paint(21, 20 + drop, 79, 80 - drop).hatch(START_X, 20);
    return scenario;
}

// A one-column shaft of liquid from row 30 down to a floor at row 60, under a
// hatch at (20, 0): the mimble falls straight into it.
LevelFixture liquid_shaft(Kind liquid) {
    LevelFixture scenario = LevelFixture::bare(100, 70);
    // The hatch is at row 0 and the mimble falls 3 rows a tick, so it touches the liquid at row 30
    // after ten falling ticks. The shaft is one column wide, which leaves a drowning mimble
    // nowhere to drift.
    scenario.paint(0, 60, 100, 10).paint(START_X, 30, 1, 30, liquid).hatch(START_X, 0);
    return scenario;
}

struct ObstacleCase {
    const char* name;
    int start_x;
    int obstacle_rows;  // rows of terrain on the floor right of the mimble
    bool climber;
    std::string after_first_step;
};

// Checks the limit between a step and a wall: a rise of up to 6 rows is walked up in one tick,
// while 7 rows turn the walker or, if it can climb, start a climb. The level edge is no wall, so
// even a climber turns there.
TEST(WalkerState, MeetsStepsWallsAndTheLevelEdge) {
    const ObstacleCase cases[] = {
        {"flat ground", START_X, 0, false, pose(State::WALKER, 21, 40, 1)},
        {"step of 1", START_X, 1, false, pose(State::WALKER, 21, 39, 1)},
        {"step of 6", START_X, 6, false, pose(State::WALKER, 21, 34, 1)},
        {"wall of 7 turns", START_X, 7, false, pose(State::WALKER, 20, 40, -1)},
        {"wall of 7 with climber", START_X, 7, true, pose(State::CLIMBER, 20, 40, 1)},
        {"tall wall with climber", START_X, 30, true, pose(State::CLIMBER, 20, 40, 1)},
        {"right edge", 99, 0, false, pose(State::WALKER, 99, 40, -1)},
        {"right edge with climber", 99, 0, true, pose(State::WALKER, 99, 40, -1)},
    };
    for (const ObstacleCase& c : cases) {
        LevelFixture scenario = LevelFixture::bare(100, 60);
        // The hatch is on the floor itself, so the mimble is released as a walker and no fall gets
        // mixed into the step under test. The climber skill is in stock for every case, but only
        // some assign it.
        scenario.paint(0, GROUND, 100, 20).hatch(c.start_x, GROUND).grant(Skill::CLIMBER);
        // The obstacle starts in the very next column and stands on the floor: 7 rows fill rows 33
        // to 39.
        if (c.obstacle_rows > 0) scenario.paint(c.start_x + 1, GROUND - c.obstacle_rows, 10, c.obstacle_rows);
        LevelSim sim = scenario.start();
        ASSERT_EQ(pose(first(sim)), pose(State::WALKER, c.start_x, GROUND, 1)) << "case " << c.name;
        if (c.climber) {
            ASSERT_TRUE(sim.assign_skill(first(sim), Skill::CLIMBER)) << "case " << c.name;
        }

        sim.tick();

        EXPECT_EQ(pose(first(sim)), c.after_first_step) << "case " << c.name;
        // Entering a new state restarts the count at 0. A walker that steps or turns stays in its
        // state, so its count goes on to 1.
        EXPECT_EQ(first(sim).state_ticks, c.after_first_step.starts_with("CLIMBER") ? 0 : 1)
            << "case " << c.name;
    }
}

struct DropCase {
    int drop;
    std::string after_first_step;
    // Stays 0 while the walker keeps its footing; rows count as a fall only once it becomes a
    // faller.
    int fall_after_first_step;
    std::string after_second_step;
    int fall_after_second_step;
};

TEST(WalkerState, WalksDownThreeRowsAndFallsFromFour) {
    const DropCase cases[] = {
        {1, pose(State::WALKER, 21, 41, 1), 0, pose(State::WALKER, 22, 41, 1), 0},
        {2, pose(State::WALKER, 21, 42, 1), 0, pose(State::WALKER, 22, 42, 1), 0},
        {3, pose(State::WALKER, 21, 43, 1), 0, pose(State::WALKER, 22, 43, 1), 0},
        // Three rows dropped count toward the fall; the faller lands one row on.
        {4, pose(State::FALLER, 21, 43, 1), 3, pose(State::WALKER, 21, 44, 1), 4},
    };
    for (const DropCase& c : cases) {
        LevelFixture scenario = LevelFixture::bare(100, 60);
        // The ground on the right loses at its top what the drop adds, so its bottom stays at row
        // 60.
        scenario.paint(0, GROUND, 21, 20).paint(21, GROUND + c.drop, 79, 20 - c.drop).hatch(START_X, GROUND);
        LevelSim sim = scenario.start();

        sim.tick();
        EXPECT_EQ(pose(first(sim)), c.after_first_step) << "drop " << c.drop;
        EXPECT_EQ(first(sim).fall_distance, c.fall_after_first_step) << "drop " << c.drop;

        // For a drop of 4 this tick needs one row of the possible three: the faller moves from 43
        // to 44, finds ground and is a walker again within the same tick.
        sim.tick();
        EXPECT_EQ(pose(first(sim)), c.after_second_step) << "drop " << c.drop;
        EXPECT_EQ(first(sim).fall_distance, c.fall_after_second_step) << "drop " << c.drop;
    }
}

// Brackets the deadly height: the same ledge with 60 and then 61 rows of drop. Landing compares
// the whole fall, including the 3 rows lost while stepping off the ledge.
TEST(FallerState, SurvivesSixtyRowsAndSplatsAfterSixtyOne) {
    struct Case {
        int drop;
        State landed;
        int landing_tick;
    };
    // Three rows while stepping off in tick 35, then three a tick.
    const Case cases[] = {{60, State::WALKER, 55}, {61, State::SPLATTING, 55}};
    for (const Case& c : cases) {
        LevelSim sim = ledge_over_drop(c.drop).start();
        sim.tick();
        ASSERT_EQ(pose(first(sim)), pose(State::FALLER, 21, 23, 1)) << "drop " << c.drop;
        ASSERT_EQ(first(sim).fall_distance, 3) << "drop " << c.drop;
        // Throws away the events so far, so that the check at the end sees only what the landing
        // causes.
        sim.take_events();

        ASSERT_TRUE(tick_until(sim, [](const LevelSim& s) { return first(s).state != State::FALLER; }))
            << "drop " << c.drop;

        EXPECT_EQ(sim.tick_count(), c.landing_tick) << "drop " << c.drop;
        EXPECT_EQ(pose(first(sim)), pose(c.landed, 21, 20 + c.drop, 1)) << "drop " << c.drop;
        EXPECT_EQ(first(sim).fall_distance, c.drop) << "drop " << c.drop;
        const std::vector<std::string> expected_events =
            c.landed == State::SPLATTING ? std::vector<std::string>{describe(EventType::SPLAT, 21, 81, 1)}
                                         : std::vector<std::string>{};
        EXPECT_EQ(take_described_events(sim), expected_events) << "drop " << c.drop;
    }
}

// Follows a floater from the opening of the parachute to the landing. The fall distance keeps
// growing while it sinks, so the 150-row case ends far beyond the 60 rows a plain faller survives,
// and still lands as a walker.
TEST(FloaterState, OpensAfterSixteenRowsAndSinksOneRowATickWithoutSplatting) {
    // Ground right under the opening row: the parachute still opens first.
    for (const int ground : {150, 16}) {
        LevelFixture scenario = LevelFixture::bare(100, 160);
        scenario.paint(0, ground, 100, 160 - ground).hatch(START_X, 0).grant(Skill::FLOATER);
        LevelSim sim = scenario.start();
        ASSERT_EQ(pose(first(sim)), pose(State::FALLER, 20, 3, 1)) << "ground " << ground;
        ASSERT_TRUE(sim.assign_skill(first(sim), Skill::FLOATER)) << "ground " << ground;

        // Release has already moved it 3 rows, so four more ticks bring it to row 15, one row
        // short of opening.
        run_to_tick(sim, RELEASE + 4);
        ASSERT_EQ(pose(first(sim)), pose(State::FALLER, 20, 15, 1)) << "ground " << ground;
        sim.tick();
        // The tick stops at row 16 instead of using all three rows, because opening the parachute
        // ends the fast fall.
        ASSERT_EQ(pose(first(sim)), pose(State::FLOATER, 20, 16, 1)) << "ground " << ground;
        ASSERT_EQ(first(sim).fall_distance, 16) << "ground " << ground;

        int last_y = first(sim).y;
        // The tick limit keeps the loop from running forever if the floater never lands.
        while (first(sim).state == State::FLOATER && sim.tick_count() < 1000) {
            sim.tick();
            if (first(sim).state != State::FLOATER) break;
            ASSERT_EQ(first(sim).y, last_y + 1) << "ground " << ground << " tick " << sim.tick_count();
            last_y = first(sim).y;
        }
        // The parachute opens in tick 39 and lowers the mimble one row a tick; landing takes one
        // more tick after the ground is reached. Ground at 16 gives 40, and ground at 150 gives 40
        // + 134 = 174.
        EXPECT_EQ(sim.tick_count(), 40 + (ground - 16)) << "ground " << ground;
        EXPECT_EQ(pose(first(sim)), pose(State::WALKER, 20, ground, 1)) << "ground " << ground;
        EXPECT_EQ(first(sim).fall_distance, ground) << "ground " << ground;
        EXPECT_EQ(sim.lost(), 0) << "ground " << ground;
    }
}

struct ClimbCase {
    const char* name;
    Rect extra;  // terrain added to the wall; empty for none
    // The tick in which the mimble stops being a climber.
    int change_tick;
    std::string after_change;
    std::string landed;  // after a fall back; empty when it reached the top
};

TEST(ClimberState, ClimbsOneRowATickToTheTopOrFallsBackFacingAway) {
    // Wall in columns 21..30 from row 20 down to the floor; climbing starts in tick 36.
    const ClimbCase cases[] = {
        {"reaches the top", {}, 56, pose(State::WALKER, 21, 20, 1), ""},
        {"overhang over its column",
         {15, 25, 6, 1},
         41,
         pose(State::FALLER, 20, 35, -1),
         pose(State::WALKER, 20, 40, -1)},
        {"low ceiling above the top",
         {21, 12, 10, 1},
         56,
         pose(State::FALLER, 20, 20, -1),
         pose(State::WALKER, 20, 40, -1)},
    };
    for (const ClimbCase& c : cases) {
        LevelFixture scenario = flat_floor();
        scenario.paint(21, 20, 10, 20).grant(Skill::CLIMBER);
        // An empty Rect has width 0, so the first case adds no terrain.
        if (c.extra.w > 0) scenario.paint(c.extra.x, c.extra.y, c.extra.w, c.extra.h);
        LevelSim sim = scenario.start();
        ASSERT_TRUE(sim.assign_skill(first(sim), Skill::CLIMBER)) << "case " << c.name;
        sim.tick();
        ASSERT_EQ(pose(first(sim)), pose(State::CLIMBER, 20, 40, 1)) << "case " << c.name;

        // The loop variable y holds the row before the tick, so each climbing tick must end at y -
        // 1. The limit of 200 ticks ends the loop if the climb never does.
        for (int y = GROUND; first(sim).state == State::CLIMBER && sim.tick_count() < 200; --y) {
            sim.tick();
            if (first(sim).state != State::CLIMBER) break;
            ASSERT_EQ(pose(first(sim)), pose(State::CLIMBER, 20, y - 1, 1))
                << "case " << c.name << " tick " << sim.tick_count();
            // The climb began in tick 35 with a count of 0, so tick 36 must show 1.
            ASSERT_EQ(first(sim).state_ticks, sim.tick_count() - 35) << "case " << c.name;
        }
        EXPECT_EQ(sim.tick_count(), c.change_tick) << "case " << c.name;
        EXPECT_EQ(pose(first(sim)), c.after_change) << "case " << c.name;
        if (c.landed.empty()) continue;
        // The rows climbed are not counted: the fall starts from 0 at the point where the climber
        // lets go.
        EXPECT_EQ(first(sim).fall_distance, 0) << "case " << c.name;
        ASSERT_TRUE(tick_until(sim, [](const LevelSim& s) { return first(s).state != State::FALLER; }))
            << "case " << c.name;
        EXPECT_EQ(pose(first(sim)), c.landed) << "case " << c.name;
    }
}

TEST(ClimberState, ClimberAtTheTopWalksOnOverIt) {
    LevelFixture scenario = flat_floor();
    scenario.paint(21, 20, 10, 20).grant(Skill::CLIMBER);
    LevelSim sim = scenario.start();
    ASSERT_TRUE(sim.assign_skill(first(sim), Skill::CLIMBER));
    // Tick 56 puts it on the top at column 21, and tick 57 is its first step along it.
    run_to_tick(sim, 57);
    EXPECT_EQ(pose(first(sim)), pose(State::WALKER, 22, 20, 1));
}

// One way to leave the level. The scenario is a function pointer, so the loop builds a fresh level
// for each case.
struct DyingCase {
    const char* name;
    LevelFixture (*scenario)();
    State dying;
    std::string entry_event;
    // Ticks from entering the state to removal; the mimble is still there after duration - 1 of
    // them.
    int duration;
    std::vector<std::string> removal_events;
    bool saved;
    // Whether the bomb countdown survives entering the state; otherwise bomb_ticks goes back to
    // -1.
    bool keeps_bomb;
};

// 61 rows is the shortest drop that splats in the fall test above.
LevelFixture splat_scenario() { return ledge_over_drop(61); }
LevelFixture exit_scenario() { return flat_floor().exit(30, GROUND); }
LevelFixture drown_scenario() { return liquid_shaft(Kind::WATER); }
LevelFixture burn_scenario() { return liquid_shaft(Kind::LAVA); }

TEST(DyingStates, StayPutForTheirTicksThenLeaveTheLevel) {
    const DyingCase cases[] = {
        {"splatting",
         splat_scenario,
         State::SPLATTING,
         describe(EventType::SPLAT, 21, 81, 1),
         16,
         {},
         false,
         true},
        // Caught two columns short of the exit and placed on its column.
        {"exiting", exit_scenario, State::EXITING, describe(EventType::EXIT, 30, 40, 1), 10, {}, true, false},
        {"drowning",
         drown_scenario,
         State::DROWNING,
         describe(EventType::DROWN, 20, 30, 1),
         24,
         {describe(EventType::DROWNED, 20, 30, 1)},
         false,
         false},
        {"burning",
         burn_scenario,
         State::BURNING,
         describe(EventType::BURN, 20, 30, 1),
         20,
         {describe(EventType::BURNED, 20, 30, 1)},
         false,
         false},
    };
    for (const DyingCase& c : cases) {
        LevelFixture scenario = c.scenario();
        // Each mimble gets a bomb right after release, so the test also shows which states cancel
        // the countdown and which let it run.
        scenario.grant(Skill::BOMBER);
        LevelSim sim = scenario.start();
        ASSERT_TRUE(sim.assign_skill(first(sim), Skill::BOMBER)) << "case " << c.name;
        // Clears the assignment event, so that the entry event has to be the only one left.
        sim.take_events();

        ASSERT_TRUE(tick_until(
            sim, [&](const LevelSim& s) { return first(s).state == c.dying; }, 80))
            << "case " << c.name;
        const std::string entered = pose(first(sim));
        const int entry_tick = sim.tick_count();
        EXPECT_EQ(take_described_events(sim), std::vector<std::string>{c.entry_event}) << "case " << c.name;
        // Counts down one a tick from 85 at release. The splat comes in tick 55, which leaves 85 -
        // (55 - 34) = 64. That is more than the 16 ticks the state lasts, so the bomb cannot cut
        // it short.
        const int bomb_left = SimConst::BOMB_TICKS - (entry_tick - RELEASE);
        EXPECT_EQ(first(sim).bomb_ticks, c.keeps_bomb ? bomb_left : -1) << "case " << c.name;

        // Stops one tick early: the last tick of the duration is the one that removes the mimble,
        // and it is checked separately below.
        for (int t = 1; t < c.duration; ++t) {
            sim.tick();
            ASSERT_FALSE(first(sim).removed) << "case " << c.name << " state tick " << t;
            ASSERT_EQ(pose(first(sim)), entered) << "case " << c.name << " state tick " << t;
            ASSERT_EQ(first(sim).state_ticks, t) << "case " << c.name;
        }
        // Nothing is emitted while the state runs, so a removal event has to come from the next
        // tick.
        EXPECT_TRUE(take_described_events(sim).empty()) << "case " << c.name;

        sim.tick();
        EXPECT_TRUE(first(sim).removed) << "case " << c.name;
        EXPECT_EQ(first(sim).saved, c.saved) << "case " << c.name;
        EXPECT_EQ(sim.saved(), c.saved ? 1 : 0) << "case " << c.name;
        // Every ending other than the exit counts the mimble as lost.
        EXPECT_EQ(sim.lost(), c.saved ? 0 : 1) << "case " << c.name;
        EXPECT_EQ(take_described_events(sim), c.removal_events) << "case " << c.name;
    }
}

TEST(DrowningState, DriftsEverySecondTickWhileWaterLiesAhead) {
    // Water in columns 10..last from row 30 down to a floor at row 60; the
    // mimble falls into column 20 and starts drowning at (20, 30) in tick 43.
    for (const int last_water_column : {79, 24}) {
        LevelFixture scenario = LevelFixture::bare(100, 70);
        scenario.paint(0, 60, 100, 10)
            .paint(10, 30, last_water_column - 9, 30, Kind::WATER)
            .hatch(START_X, 0);
        LevelSim sim = scenario.start();
        ASSERT_TRUE(tick_until(
            sim, [](const LevelSim& s) { return first(s).state == State::DROWNING; }, 20))
            << "last water column " << last_water_column;
        ASSERT_EQ(sim.tick_count(), 43);
        ASSERT_EQ(pose(first(sim)), pose(State::DROWNING, 20, 30, 1));

        // Moves one column on every even state tick: still x = 20 at t = 1, 21 at t = 2, 31 at t =
        // 23. With water ending at column 24 it gets there at t = 8 and stays.
        for (int t = 1; t < SimConst::DROWN_TICKS; ++t) {
            sim.tick();
            const int expected_x = std::min(START_X + t / 2, last_water_column);
            ASSERT_EQ(pose(first(sim)), pose(State::DROWNING, expected_x, 30, 1))
                << "last water column " << last_water_column << " state tick " << t;
        }
        sim.take_events();
        sim.tick();
        // The tick that removes it does not move it again, so the event carries the last drift
        // position, 20 + 11 = 31 or the clamped 24.
        const int final_x = std::min(START_X + 11, last_water_column);
        EXPECT_TRUE(first(sim).removed);
        EXPECT_EQ(take_described_events(sim),
                  std::vector<std::string>{describe(EventType::DROWNED, final_x, 30, 1)})
            << "last water column " << last_water_column;
    }
}

struct PinnedCase {
    // Columns from the walker at 15 to the blocker on its right.
    int blocker_distance;
    bool climber;
    std::string after_each_tick;
};

// A walker in a narrow gap is turned by the blocker and again by the wall within a single tick, so
// it stays in place and still faces right. A climber gets turned by the blocker too, but then
// takes the wall and climbs it facing left. At distance 7 the blocker does not reach it yet and it
// steps on to column 16.
TEST(WalkerState, TurnsTwiceBetweenABlockerAndAWall) {
    // A wall in columns 10..14; the walker lands on (15, 40) facing right, the
    // blocker stands the given distance ahead of it.
    const PinnedCase cases[] = {
        {1, false, pose(State::WALKER, 15, 40, 1)},  {2, false, pose(State::WALKER, 15, 40, 1)},
        {3, false, pose(State::WALKER, 15, 40, 1)},  {4, false, pose(State::WALKER, 15, 40, 1)},
        {5, false, pose(State::WALKER, 15, 40, 1)},  {6, false, pose(State::WALKER, 15, 40, 1)},
        {3, true, pose(State::CLIMBER, 15, 40, -1)}, {7, false, pose(State::WALKER, 16, 40, 1)},
    };
    for (const PinnedCase& c : cases) {
        const int walker_x = 15;
        LevelFixture scenario = LevelFixture::bare(100, 60, 2);
        scenario.paint(0, GROUND, 100, 20).paint(10, 20, 5, 20);
        // The order of the hatches matters: the first one releases mimble 0, the later blocker,
        // and the second one releases mimble 1, the walker.
        scenario.hatch(walker_x + c.blocker_distance, GROUND).hatch(walker_x, GROUND);
        scenario.grant(Skill::BLOCKER).grant(Skill::CLIMBER);
        LevelSim sim = scenario.start();
        ASSERT_TRUE(sim.assign_skill(sim.mimbles()[0], Skill::BLOCKER)) << "distance " << c.blocker_distance;
        // Only the first mimble is out when start() returns; the second has joined it by tick 38.
        run_to_tick(sim, RELEASE + 4);
        ASSERT_EQ(sim.mimbles().size(), 2u);
        ASSERT_EQ(pose(sim.mimbles()[1]), pose(State::WALKER, walker_x, GROUND, 1));
        if (c.climber) {
            ASSERT_TRUE(sim.assign_skill(sim.mimbles()[1], Skill::CLIMBER));
        }

        // A pinned walker ends each tick in the pose it started with, so the same text can be
        // checked five times. The other cases leave that pose, so only their first tick is
        // checked. The prefix is matched against the text that pose() builds.
        const int ticks = c.after_each_tick.starts_with("WALKER (15") ? 5 : 1;
        for (int t = 0; t < ticks; ++t) {
            sim.tick();
            EXPECT_EQ(pose(sim.mimbles()[1]), c.after_each_tick)
                << "distance " << c.blocker_distance << (c.climber ? " climber" : "") << " tick "
                << sim.tick_count();
        }
        // Turning the walker must not move or turn the blocker.
        EXPECT_EQ(pose(sim.mimbles()[0]), pose(State::BLOCKER, walker_x + c.blocker_distance, GROUND, 1));
    }
}

}  // namespace
}  // namespace foldwick
