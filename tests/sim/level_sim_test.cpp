/*
 * Pins down the rules of LevelSim tick by tick: releases, time, hazards, traps, exits, bombs, the
 * end of a level, blockers, picking, events and snapshots. Each test adjusts the spec or terrain
 * of a LevelFixture, builds a simulation from it, runs it to a tick or state and compares exact
 * positions, ticks and events. A mimble's y is the row of the ground it stands on, so its feet
 * cell lies one row higher. Removed mimbles stay in the list, which is why the tests can go on
 * using ids as indices. Events pile up until taken, so tests that compare a whole list empty it
 * first.
 */
#include "sim/level_sim.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "sim/sim_const.h"
#include "sim/skill_rules.h"
#include "support/level_fixture.h"

namespace foldwick {
namespace {

using test::LevelFixture;
using Kind = TerrainMask::Kind;
constexpr int FLOOR = LevelFixture::FLOOR;

// Appends the tick of every release up to `until`.
void record_releases(LevelSim& sim, int until, std::vector<int>& ticks) {
    while (sim.tick_count() < until && !sim.finished()) {
        const int before = sim.spawned();
        sim.tick();
        if (sim.spawned() != before) ticks.push_back(sim.tick_count());
    }
}

std::set<int> removed_ids(const LevelSim& sim) {
    std::set<int> ids;
    for (const Mimble& m : sim.mimbles())
        if (m.removed) ids.insert(m.id);
    return ids;
}

// ---- Release ----

struct ReleaseCase {
    const char* name;
    // The rate as written in the level, and below it the rate the simulation makes of it, which is
    // held between 1 and 99.
    int spec_rate;
    int rate;
    int interval;
    // The first is 34 whatever the rate, and the others follow by the interval: for rate 50 that
    // is 34, 34 + 28 = 62 and 62 + 28 = 90.
    std::vector<int> release_ticks;
};

TEST(LevelSimRelease, FirstReleaseAtTick34ThenEveryIntervalOfTheRate) {
    const ReleaseCase cases[] = {
        {"rate 50", 50, 50, 28, {34, 62, 90}},
        {"rate 99", 99, 99, 4, {34, 38, 42}},
        {"rate 1", 1, 1, 53, {34, 87, 140}},
        {"rate 0 is raised to 1", 0, 1, 53, {34, 87, 140}},
        {"rate 120 is lowered to 99", 120, 99, 4, {34, 38, 42}},
    };
    for (const ReleaseCase& c : cases) {
        LevelFixture level;
        level.spec.release_rate = c.spec_rate;
        level.spec.mimble_count = 3;
        LevelSim sim = level.sim();
        EXPECT_EQ(sim.release_rate(), c.rate) << "case " << c.name;
        EXPECT_EQ(sim.spawn_interval_ticks(), c.interval) << "case " << c.name;
        std::vector<int> ticks;
        record_releases(sim, 300, ticks);
        EXPECT_EQ(ticks, c.release_ticks) << "case " << c.name;
    }
}

TEST(LevelSimRelease, ReleasedMimbleIsAFallerThatMovesOnItsFirstTick) {
    LevelFixture level;
    level.spec.hatches = {{30, 40}};
    LevelSim sim = level.sim();
    test::run_to_tick(sim, 34);
    ASSERT_EQ(sim.mimbles().size(), 1u);
    const Mimble& m = sim.mimbles()[0];
    EXPECT_EQ(m.id, 0);
    EXPECT_EQ(m.state, State::FALLER);
    EXPECT_EQ(m.dir, 1);
    EXPECT_EQ(m.prev_x, 30);
    EXPECT_EQ(m.prev_y, 40);
    EXPECT_EQ(m.x, 30);
    // A release and the first fall step share one tick: from row 40 the mimble drops three rows to
    // 43.
    EXPECT_EQ(m.y, 43);
    const std::vector<SimEvent> events = sim.take_events();
    ASSERT_EQ(events.size(), 1u);
    // The event gives the hatch's position, row 40, and not the row reached by the end of the
    // tick.
    EXPECT_EQ(events[0], (SimEvent{EventType::SPAWN, 30, 40, 1, 0, 0}));
    EXPECT_EQ(events[0].type_name(), "spawn");
}

TEST(LevelSimRelease, HatchesTakeTurnsInLevelOrder) {
    LevelFixture level;
    level.spec.hatches = {{30, 74}, {200, 60}};
    level.spec.release_rate = 99;
    level.spec.mimble_count = 3;
    LevelSim sim = level.sim();
    const auto spawns = test::of_type(test::collect_events(sim, 60), EventType::SPAWN);
    ASSERT_EQ(spawns.size(), 3u);
    // Mimble n comes from hatch n modulo the number of hatches, so the third is back at the first
    // hatch.
    const SimEvent expected[] = {
        {EventType::SPAWN, 30, 74, 1, 0, 0},
        {EventType::SPAWN, 200, 60, 1, 1, 0},
        {EventType::SPAWN, 30, 74, 1, 2, 0},
    };
    const int ticks[] = {34, 38, 42};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(spawns[i].event, expected[i]) << "release " << i;
        EXPECT_EQ(spawns[i].tick, ticks[i]) << "release " << i;
    }
}

TEST(LevelSimRelease, RateChangeActsOnTheIntervalAfterTheNextRelease) {
    struct Case {
        const char* name;
        int change_after_tick;
        std::vector<int> release_ticks;
    };
    // A release fixes the time of the next one with the rate of that moment. Changed at tick 40,
    // the release at 34 + 28 = 62 stands and only then do steps of 4 follow; changed at tick 0,
    // the first release stays at 34 and the steps of 4 begin there.
    const Case cases[] = {
        {"before the first release", 0, {34, 38, 42, 46}},
        {"between the first and second release", 40, {34, 62, 66, 70}},
    };
    for (const Case& c : cases) {
        LevelFixture level;
        level.spec.mimble_count = 4;
        LevelSim sim = level.sim();
        std::vector<int> ticks;
        record_releases(sim, c.change_after_tick, ticks);
        // The fixture's interval of 28 belongs to rate 50, so adding 49 gives exactly 99.
        ASSERT_TRUE(sim.change_release_rate(49)) << "case " << c.name;
        EXPECT_EQ(sim.release_rate(), 99) << "case " << c.name;
        record_releases(sim, 300, ticks);
        EXPECT_EQ(ticks, c.release_ticks) << "case " << c.name;
    }
}

TEST(LevelSimRelease, CountersFollowReleases) {
    LevelFixture level;
    level.spec.release_rate = 99;
    level.spec.mimble_count = 5;
    LevelSim sim = level.sim();
    EXPECT_EQ(sim.mimbles_waiting(), 5);
    // At rate 99 releases come at 34 and 38, so two are out and three of the five wait.
    test::run_to_tick(sim, 38);
    EXPECT_EQ(sim.spawned(), 2);
    EXPECT_EQ(sim.mimbles_out(), 2);
    EXPECT_EQ(sim.mimbles_waiting(), 3);
}

TEST(LevelSimRelease, LevelWithoutHatchesFinishesOnlyAtTimeOut) {
    LevelFixture level;
    level.spec.hatches = {};
    // There are 17 ticks to a second, so two seconds end at tick 34.
    level.spec.time_limit_seconds = 2;
    LevelSim sim = level.sim();
    test::run_to_tick(sim, 33);
    EXPECT_FALSE(sim.finished());
    sim.tick();
    EXPECT_TRUE(sim.finished());
    EXPECT_EQ(sim.tick_count(), 34);
    EXPECT_EQ(sim.spawned(), 0);
    EXPECT_TRUE(sim.mimbles().empty());
    sim.tick();
    EXPECT_EQ(sim.tick_count(), 34) << "a finished level does not tick";
}

// ---- Time ----

TEST(LevelSimTime, SecondsLeftRoundUpAndTheLevelEndsAtTheLastTick) {
    LevelFixture level;
    level.spec.hatches = {};
    LevelSim sim = level.sim();
    // 300 seconds make 5100 ticks. At tick 16, 5084 are left, a little over 299 seconds, shown as
    // 300; at tick 17 the 5083 left are exactly 299. The ticks must be in rising order because one
    // simulation runs through them all.
    const std::pair<int, int> seconds_at_tick[] = {{0, 300},  {16, 300}, {17, 299}, {33, 299},
                                                   {34, 298}, {5099, 1}, {5100, 0}};
    for (const auto& [tick, seconds] : seconds_at_tick) {
        test::run_to_tick(sim, tick);
        ASSERT_EQ(sim.tick_count(), tick);
        EXPECT_EQ(sim.time_left_seconds(), seconds) << "at tick " << tick;
        EXPECT_EQ(sim.time_left_ticks(), 5100 - tick) << "at tick " << tick;
        EXPECT_EQ(sim.finished(), tick == 5100) << "at tick " << tick;
    }
}

// ---- Hazards ----

TEST(LevelSimHazards, SweepOverTheRowsOfTheTickLavaWinsOverWater) {
    // The mimble falls from row 40: after tick 34 it is at 43, 35 at 46, 36 at 49, 37 at 52.
    struct Case {
        const char* name;
        std::vector<int> water_rows;
        std::vector<int> lava_rows;
        State state;
        int tick;
        int y;
    };
    // In tick 37 the fall covers rows 50 to 52, so lava wins there whether it lies above or below
    // the water. The layer at row 47 is met in tick 36, on the way from 46 to 49. The mimble ends
    // the tick on the last row of its step, not on the liquid's row.
    const Case cases[] = {
        {"water above lava in one sweep", {50}, {51}, State::BURNING, 37, 52},
        {"lava above water in one sweep", {51}, {50}, State::BURNING, 37, 52},
        {"water only", {51}, {}, State::DROWNING, 37, 52},
        {"thin water layer between the rows of a three-row fall", {47}, {}, State::DROWNING, 36, 49},
    };
    for (const Case& c : cases) {
        LevelFixture level;
        level.spec.hatches = {{30, 40}};
        level.spec.mimble_count = 1;
        level.spec.skills.set(Skill::BOMBER, 1);
        for (int row : c.water_rows) level.paint(30, row, 1, 1, Kind::WATER);
        for (int row : c.lava_rows) level.paint(30, row, 1, 1, Kind::LAVA);
        LevelSim sim = level.sim();
        test::run_to_tick(sim, 34);
        ASSERT_TRUE(sim.assign_skill(sim.mimbles()[0], Skill::BOMBER)) << "case " << c.name;
        // Drops the release and assignment events, so that the entry into the hazard can be
        // compared as the only one.
        sim.take_events();

        ASSERT_TRUE(test::run_until_state(sim, 0, c.state, 100)) << "case " << c.name;
        EXPECT_EQ(sim.tick_count(), c.tick) << "case " << c.name;
        const Mimble& m = sim.mimbles()[0];
        EXPECT_EQ(m.y, c.y) << "case " << c.name;
        EXPECT_EQ(m.bomb_ticks, -1) << "case " << c.name << ": entering the hazard defuses the bomb";
        const bool burns = c.state == State::BURNING;
        const EventType start = burns ? EventType::BURN : EventType::DROWN;
        EXPECT_EQ(sim.take_events(), (std::vector<SimEvent>{{start, 30, c.y, 1, 0, 0}})) << "case " << c.name;

        // Ticks from entering to removal: burning from tick 37, a mimble is still there after 56
        // and gone after 57.
        const int duration = burns ? 20 : 24;
        test::run_to_tick(sim, c.tick + duration - 1);
        EXPECT_FALSE(sim.mimbles()[0].removed) << "case " << c.name;
        sim.tick();
        EXPECT_TRUE(sim.mimbles()[0].removed) << "case " << c.name;
        EXPECT_FALSE(sim.mimbles()[0].saved) << "case " << c.name;
        EXPECT_EQ(sim.lost(), 1) << "case " << c.name;
        const std::vector<SimEvent> end = sim.take_events();
        ASSERT_EQ(end.size(), 1u) << "case " << c.name;
        EXPECT_EQ(end[0].type, burns ? EventType::BURNED : EventType::DROWNED) << "case " << c.name;
        // The only mimble is gone and none is waiting, so the level ends in the same tick.
        EXPECT_TRUE(sim.finished()) << "case " << c.name;
    }
}

TEST(LevelSimHazards, WalkerWadingIntoAOneRowPuddleOnTheGroundIsTaken) {
    const std::pair<Kind, State> cases[] = {{Kind::WATER, State::DROWNING}, {Kind::LAVA, State::BURNING}};
    for (const auto& [liquid, state] : cases) {
        LevelFixture level;
        level.spec.mimble_count = 1;
        // Painted in the row above the ground, where the feet cells of walkers are.
        level.paint(60, FLOOR - 1, 10, 1, liquid);
        LevelSim sim = level.sim();
        ASSERT_TRUE(test::run_until_state(sim, 0, state, 200)) << "state " << int(state);
        EXPECT_EQ(sim.mimbles()[0].x, 60)
            << "state " << int(state) << ": its feet cell is the first liquid cell";
        EXPECT_EQ(sim.mimbles()[0].y, FLOOR) << "state " << int(state);
    }
}

// ---- Traps ----

// A trap whose rect holds only the feet cell of a walker in column 60.
TrapSpec trap_in_column_60(int rearm) { return {{60, FLOOR - 1}, {60, FLOOR - 1, 1, 1}, rearm}; }

TEST(LevelSimTraps, TwoMimblesInTheRectInOneTickOnlyTheFirstDies) {
    // Released 4 ticks apart from hatches 4 pixels apart, the two walk in step on the same cell.
    LevelFixture level;
    // The first needs 34 + 2 ticks to start walking and 50 more to column 60, which makes 86. The
    // second starts at 38 + 2 and has 46 columns to go, which is 86 as well.
    level.spec.hatches = {{10, FLOOR - 6}, {14, FLOOR - 6}};
    level.spec.release_rate = 99;
    level.spec.mimble_count = 2;
    // The first trap hangs in the air where nobody passes. It keeps its starting values, and it
    // gives the trap under test index 1, so that the index in the event can be told from a default
    // zero.
    level.spec.traps = {{{200, 5}, {200, 0, 5, 5}, 40}, trap_in_column_60(100)};
    LevelSim sim = level.sim();
    ASSERT_TRUE(test::run_until(
        sim, [](const LevelSim& s) { return s.trap_fired()[1] >= 0; }, 300));
    const int fired = sim.tick_count();
    const Mimble& first = sim.mimbles()[0];
    const Mimble& second = sim.mimbles()[1];
    EXPECT_TRUE(first.removed);
    EXPECT_EQ(second.x, 60) << "both stood on the trap in that tick";
    EXPECT_FALSE(second.removed);
    EXPECT_EQ(second.state, State::WALKER);
    EXPECT_EQ(sim.lost(), 1);
    // A trap that never fired has -1 here and is ready from tick 0.
    EXPECT_EQ(sim.trap_fired(), (std::vector<std::int32_t>{-1, fired}));
    EXPECT_EQ(sim.trap_ready(), (std::vector<std::int32_t>{0, fired + 100}));
    // The simulation already stands at this tick, so this only collects the events still pending.
    const auto traps = test::of_type(test::collect_events(sim, fired), EventType::TRAP);
    ASSERT_EQ(traps.size(), 1u);
    EXPECT_EQ(traps[0].event, (SimEvent{EventType::TRAP, 60, FLOOR, 1, 0, 1})) << "value is the trap's index";

    // At one column per tick the survivor is ten columns further on, so the trap did not slow it.
    test::run_to_tick(sim, fired + 10);
    EXPECT_FALSE(sim.mimbles()[1].removed);
    EXPECT_EQ(sim.mimbles()[1].x, 70);
}

TEST(LevelSimTraps, TrapFiresAgainOnlyWhenRearmed) {
    // Five mimbles reach column 60 four ticks apart.
    struct Case {
        int rearm;
        std::set<int> killed;
    };
    // With arrivals at 0, 4, 8, 12 and 16 ticks after the first, a trap is ready again exactly
    // `rearm` ticks after firing. With 8 it takes the arrivals at 0, 8 and 16. With 9 it misses 4
    // and 8, fires at 12, and is not ready at 16.
    const Case cases[] = {{4, {0, 1, 2, 3, 4}}, {8, {0, 2, 4}}, {9, {0, 3}}};
    for (const Case& c : cases) {
        LevelFixture level;
        level.spec.hatches = {{10, FLOOR - 6}};
        level.spec.release_rate = 99;
        level.spec.mimble_count = 5;
        level.spec.traps = {trap_in_column_60(c.rearm)};
        LevelSim sim = level.sim();
        test::run_to_tick(sim, 140);
        EXPECT_EQ(removed_ids(sim), c.killed) << "rearm " << c.rearm;
        EXPECT_EQ(sim.trap_ready()[0], sim.trap_fired()[0] + c.rearm) << "rearm " << c.rearm;
    }
}

TEST(LevelSimTraps, RectHoldsTheFeetCellBottomRowIncluded) {
    struct Case {
        const char* name;
        int top;
        int height;
        bool caught;
    };
    // The rect covers the rows from top up to, but not including, top + height. From FLOOR - 3 a
    // height of 3 just includes the feet row FLOOR - 1, and a height of 2 stops one row short of
    // it.
    const Case cases[] = {
        {"feet cell on the bottom row", FLOOR - 3, 3, true},
        {"feet cell on the row below the rect", FLOOR - 3, 2, false},
        {"rect of the feet row only", FLOOR - 1, 1, true},
        {"rect of the ground row only", FLOOR, 1, false},
        {"empty rect", FLOOR - 1, 0, false},
    };
    for (const Case& c : cases) {
        LevelFixture level;
        level.spec.mimble_count = 1;
        level.spec.traps = {{{60, c.top}, {60, c.top, 1, c.height}, 40}};
        LevelSim sim = level.sim();
        test::run_to_tick(sim, 140);
        ASSERT_EQ(sim.mimbles().size(), 1u) << "case " << c.name;
        EXPECT_EQ(sim.mimbles()[0].removed, c.caught) << "case " << c.name;
        // Released at tick 34, two more ticks until it walks, then thirty columns to the trap.
        EXPECT_EQ(sim.trap_fired()[0], c.caught ? 34 + 2 + 30 : -1) << "case " << c.name;
    }
}

// ---- Exits ----

TEST(LevelSimExits, ReachTwoColumnsAndEightRowsAboveToOneBelow) {
    struct Case {
        const char* name;
        int exit_y;
        bool caught;
    };
    // For a walker whose y is FLOOR, an exit counts when its row lies between FLOOR - 1 and FLOOR
    // + 8. Each limit is tested together with the first row beyond it.
    const Case cases[] = {
        {"exit one row above the ground", FLOOR - 1, true},
        {"exit two rows above the ground", FLOOR - 2, false},
        {"exit eight rows below the ground", FLOOR + 8, true},
        {"exit nine rows below the ground", FLOOR + 8 + 1, false},
    };
    for (const Case& c : cases) {
        LevelFixture level;
        level.spec.mimble_count = 1;
        level.spec.save_required = 1;
        level.spec.exits = {{60, c.exit_y}};
        LevelSim sim = level.sim();
        const bool reached = test::run_until_state(sim, 0, State::EXITING, 140);
        ASSERT_EQ(reached, c.caught) << "case " << c.name;
        if (!c.caught) {
            EXPECT_GT(sim.mimbles()[0].x, 70) << "case " << c.name << ": walks past";
            continue;
        }
        const int caught_at = sim.tick_count();
        const Mimble& m = sim.mimbles()[0];
        EXPECT_EQ(m.x, 60) << "case " << c.name << ": placed on the exit's column";
        // The catch happens two columns before the exit, and the mimble is then moved to the
        // exit's column in the same tick, so x jumps from 57 to 60.
        EXPECT_EQ(m.prev_x, 57) << "case " << c.name << ": caught on stepping to 58";
        const auto exits = test::of_type(test::collect_events(sim, caught_at), EventType::EXIT);
        ASSERT_EQ(exits.size(), 1u) << "case " << c.name;
        EXPECT_EQ(exits[0].event, (SimEvent{EventType::EXIT, 60, FLOOR, 1, 0, 0})) << "case " << c.name;

        // Leaving takes ten ticks, and the mimble counts as saved only at the last of them.
        test::run_to_tick(sim, caught_at + 9);
        EXPECT_FALSE(sim.mimbles()[0].removed) << "case " << c.name;
        sim.tick();
        EXPECT_TRUE(sim.mimbles()[0].removed) << "case " << c.name;
        EXPECT_TRUE(sim.mimbles()[0].saved) << "case " << c.name;
        EXPECT_EQ(sim.saved(), 1) << "case " << c.name;
        EXPECT_EQ(sim.lost(), 0) << "case " << c.name;
        EXPECT_TRUE(sim.finished()) << "case " << c.name;
        EXPECT_TRUE(sim.is_won()) << "case " << c.name;
    }
}

TEST(LevelSimExits, FallerIsCaughtByTheFirstMatchingExitInLevelOrder) {
    // Both exits are one column from the falling mimble and come into reach together, so nothing
    // but their order in the level can decide.
    const std::vector<Point> orders[] = {{{49, FLOOR}, {51, FLOOR}}, {{51, FLOOR}, {49, FLOOR}}};
    for (const auto& exits : orders) {
        LevelFixture level;
        level.spec.hatches = {{50, 40}};
        level.spec.mimble_count = 1;
        level.spec.exits = exits;
        LevelSim sim = level.sim();
        ASSERT_TRUE(test::run_until_state(sim, 0, State::EXITING, 100));
        const Mimble& m = sim.mimbles()[0];
        EXPECT_EQ(m.x, exits[0].x) << "first exit x " << exits[0].x;
        // An exit on the floor row reaches eight rows up, so the fall is cut short before landing.
        EXPECT_GE(m.y, FLOOR - 8) << "first exit x " << exits[0].x;
        EXPECT_LT(m.y, FLOOR) << "first exit x " << exits[0].x << ": still in the air";
        const auto events = test::of_type(test::collect_events(sim, sim.tick_count()), EventType::EXIT);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].event.x, exits[0].x);
        EXPECT_EQ(events[0].event.y, m.y);
    }
}

TEST(LevelSimExits, HazardOrTrapAtAnExitTakesTheMimbleFirst) {
    struct Case {
        const char* name;
        Point hatch;
        int water_row;  // in column 60; -1 for none
        bool trap;
    };
    // Column 58 is where the exit at 60 begins to reach, so trap and exit apply in the same tick.
    // In the other case the water lies one row above the exit's reach, where one fall step of
    // three rows can touch both.
    const Case cases[] = {
        {"a trap two columns before the exit", {30, FLOOR - 6}, -1, true},
        {"water in the last rows of a fall into the exit", {60, 40}, FLOOR - 9, false},
    };
    for (const Case& c : cases) {
        LevelFixture level;
        level.spec.mimble_count = 1;
        level.spec.hatches = {c.hatch};
        level.spec.exits = {{60, FLOOR}};
        if (c.trap) level.spec.traps = {{{58, FLOOR - 1}, {58, FLOOR - 1, 1, 1}, 40}};
        if (c.water_row >= 0) level.paint(60, c.water_row, 1, 1, Kind::WATER);
        LevelSim sim = level.sim();
        const auto events = test::collect_events(sim, 300);
        EXPECT_TRUE(test::of_type(events, EventType::EXIT).empty()) << "case " << c.name;
        EXPECT_EQ(sim.saved(), 0) << "case " << c.name;
        EXPECT_EQ(sim.lost(), 1) << "case " << c.name;
        // Lost in the hazard or trap, so the mimble must never have entered the exiting state.
        EXPECT_NE(sim.mimbles()[0].state, State::EXITING) << "case " << c.name;
        EXPECT_EQ(sim.mimbles()[0].x, c.trap ? 58 : 60) << "case " << c.name;
    }
}

// ---- Falling out ----

TEST(LevelSimFellOut, MimbleBelowTheBottomRowIsLost) {
    // The last argument leaves out the ground, so nothing stops the fall.
    LevelFixture level(LevelFixture::WIDTH, LevelFixture::HEIGHT, false);
    level.spec.hatches = {{30, LevelFixture::HEIGHT - 5}};
    level.spec.mimble_count = 1;
    LevelSim sim = level.sim();
    const auto events = test::collect_events(sim, 100);
    const auto fell = test::of_type(events, EventType::FELL_OUT);
    ASSERT_EQ(fell.size(), 1u);
    // The fall goes from HEIGHT - 5 to HEIGHT - 2 in tick 34 and to HEIGHT + 1 in tick 35, the
    // first position below the level.
    EXPECT_EQ(fell[0].tick, 35);
    EXPECT_EQ(fell[0].event, (SimEvent{EventType::FELL_OUT, 30, LevelFixture::HEIGHT + 1, 1, 0, 0}));
    EXPECT_EQ(fell[0].event.type_name(), "fell_out");
    EXPECT_TRUE(sim.mimbles()[0].removed);
    EXPECT_FALSE(sim.mimbles()[0].saved);
    EXPECT_EQ(sim.lost(), 1);
    EXPECT_TRUE(sim.finished());
    EXPECT_EQ(sim.tick_count(), 35);
}

// ---- Bombs ----

TEST(LevelSimBombs, BomberGoesOffInThe85thTickWithACraterThatSparesSteel) {
    constexpr int STEEL_LEFT = 90, STEEL_RIGHT = 140, STEEL_TOP = FLOOR + 2, STEEL_ROWS = 2;
    LevelFixture level;
    level.spec.mimble_count = 1;
    level.spec.skills.set(Skill::BOMBER, 1);
    level.paint(STEEL_LEFT, STEEL_TOP, STEEL_RIGHT - STEEL_LEFT, STEEL_ROWS, Kind::STEEL);
    LevelSim sim = level.sim();
    ASSERT_TRUE(test::run_until_state(sim, 0, State::WALKER, 100));
    const int assigned = sim.tick_count();
    ASSERT_TRUE(sim.assign_skill(sim.mimbles()[0], Skill::BOMBER));
    // The count is lowered once in every tick after the assignment: it reads 1 after 84 ticks, and
    // the bomb goes off in the next.
    EXPECT_EQ(sim.mimbles()[0].bomb_ticks, 85);

    test::run_to_tick(sim, assigned + 84);
    EXPECT_FALSE(sim.mimbles()[0].removed);
    EXPECT_EQ(sim.mimbles()[0].bomb_ticks, 1);
    sim.take_events();
    sim.tick();
    const Mimble& m = sim.mimbles()[0];
    EXPECT_TRUE(m.removed);
    EXPECT_EQ(m.bomb_ticks, -1);
    EXPECT_EQ(sim.lost(), 1);
    EXPECT_TRUE(sim.finished());
    EXPECT_EQ(sim.take_events(), (std::vector<SimEvent>{{EventType::EXPLODE, m.x, m.y, m.dir, 0, 0}}));

    const int cx = m.x;
    // The crater's centre is five rows above the ground the mimble stands on.
    const int cy = FLOOR - 5;
    // The band must span the whole crater, or the steel check at the end would pass on cells the
    // blast never reached.
    ASSERT_GE(cx - 16, STEEL_LEFT) << "the crater lies over the steel band";
    ASSERT_LT(cx + 16, STEEL_RIGHT) << "the crater lies over the steel band";
    const TerrainMask& mask = sim.mask();
    struct Cell {
        int x, y;
        bool solid;
    };
    // A cell is cleared when the squares of its offsets add up to at most 16 * 16 = 256. (15, 5)
    // gives 250 and goes, (16, 5) gives 281 and stays; (11, 11) gives 242 and goes, (12, 12) gives
    // 288 and stays.
    const Cell cells[] = {
        {cx, cy + 16, false},    {cx, cy + 17, true},       {cx - 15, FLOOR, false},
        {cx + 15, FLOOR, false}, {cx - 16, FLOOR, true},    {cx + 16, FLOOR, true},
        {cx, FLOOR, false},      {cx + 11, cy + 11, false}, {cx + 12, cy + 12, true},
    };
    for (const Cell& c : cells)
        EXPECT_EQ(mask.is_solid(c.x, c.y), c.solid)
            << "cell (" << c.x - cx << ", " << c.y - cy << ") from the centre";
    for (int y = STEEL_TOP; y < STEEL_TOP + STEEL_ROWS; ++y)
        for (int x = STEEL_LEFT; x < STEEL_RIGHT; ++x)
            ASSERT_TRUE(mask.is_steel(x, y) && mask.is_solid(x, y)) << "steel at (" << x << ", " << y << ")";
}

TEST(LevelSimBombs, NukeArmsOneMimbleEveryTwoTicksEachGoesOff84TicksLater) {
    // Three mimbles are out at tick 42; the nuke starts then, and releases stop for good.
    struct Case {
        const char* name;
        bool first_has_bomb;
        std::vector<std::pair<int, int>> armed;     // tick, id
        std::vector<std::pair<int, int>> exploded;  // tick, id
        int finished_at;
    };
    // Arming begins in the tick after the nuke starts, and each bomb goes off 84 ticks later: 43 +
    // 84 = 127. The bomber got its skill at tick 42 and goes off 85 ticks later, also at 127.
    // Skipping it costs no turn, so the others are armed two ticks earlier than in the first case.
    const Case cases[] = {
        {"nobody armed before", false, {{43, 0}, {45, 1}, {47, 2}}, {{127, 0}, {129, 1}, {131, 2}}, 131},
        {"a bomber is skipped", true, {{43, 1}, {45, 2}}, {{127, 0}, {127, 1}, {129, 2}}, 129},
    };
    for (const Case& c : cases) {
        LevelFixture level(LevelFixture::WIDTH, 2 * LevelFixture::HEIGHT);
        level.spec.release_rate = 99;
        level.spec.mimble_count = 5;
        level.spec.skills.set(Skill::BOMBER, 1);
        LevelSim sim = level.sim();
        test::run_to_tick(sim, 42);
        ASSERT_EQ(sim.spawned(), 3) << "case " << c.name;
        if (c.first_has_bomb) {
            ASSERT_TRUE(sim.assign_skill(sim.mimbles()[0], Skill::BOMBER)) << "case " << c.name;
        }
        ASSERT_TRUE(sim.start_nuke()) << "case " << c.name;
        EXPECT_TRUE(sim.nuking()) << "case " << c.name;
        // The two mimbles not yet released no longer count as waiting, since none will come out
        // any more.
        EXPECT_EQ(sim.mimbles_waiting(), 0) << "case " << c.name;
        // Removes the bomber's own assignment event from tick 42, because the list below takes
        // assignment events as the sign of arming by the nuke.
        sim.take_events();

        const auto events = test::collect_events(sim, 400);
        std::vector<std::pair<int, int>> armed, exploded;
        for (const auto& e : test::of_type(events, EventType::ASSIGN)) armed.push_back({e.tick, e.event.id});
        for (const auto& e : test::of_type(events, EventType::EXPLODE))
            exploded.push_back({e.tick, e.event.id});
        EXPECT_EQ(armed, c.armed) << "case " << c.name;
        EXPECT_EQ(exploded, c.exploded) << "case " << c.name;
        EXPECT_TRUE(sim.finished()) << "case " << c.name;
        EXPECT_EQ(sim.tick_count(), c.finished_at) << "case " << c.name << ": ends with the last one present";
        EXPECT_EQ(sim.spawned(), 3) << "case " << c.name;
        EXPECT_EQ(sim.lost(), 3) << "case " << c.name;
    }
}

TEST(LevelSimBombs, NukeBeforeAnyReleaseEndsTheLevelInTheFirstTick) {
    LevelFixture level;
    LevelSim sim = level.sim();
    ASSERT_TRUE(sim.start_nuke());
    // Nobody is present and nobody can be released any more, which is enough to end the level.
    sim.tick();
    EXPECT_TRUE(sim.finished());
    EXPECT_EQ(sim.tick_count(), 1);
    EXPECT_EQ(sim.spawned(), 0);
}

// ---- Finish ----

TEST(LevelSimFinish, OnlyBlockersLeftEndsTheLevelUnlessABomberCouldStillFreeThem) {
    struct Case {
        const char* name;
        int bombers;
        bool bomb_one;
        int finish_after;  // ticks after the assignments; 0 for not within 200 ticks
    };
    // While a bomber is in stock the player could still free a blocker, so the level goes on. In
    // the last case the only bomber has been used, but its bomb keeps the level running until it
    // goes off in the 85th tick, and then two blockers are left with an empty stock.
    const Case cases[] = {
        {"no bomber in stock", 0, false, 1},
        {"one bomber in stock", 1, false, 0},
        {"a blocker with a ticking bomb", 1, true, 85},
    };
    for (const Case& c : cases) {
        LevelFixture level;
        // A hundred columns apart, far beyond a blocker's six columns and the crater's 16, so the
        // three do not affect each other.
        level.spec.hatches = {{20, FLOOR - 6}, {120, FLOOR - 6}, {220, FLOOR - 6}};
        level.spec.release_rate = 99;
        level.spec.mimble_count = 3;
        level.spec.skills.set(Skill::BLOCKER, 3);
        level.spec.skills.set(Skill::BOMBER, c.bombers);
        LevelSim sim = level.sim();
        // The third is released last, so once it walks the other two can take a skill as well.
        ASSERT_TRUE(test::run_until_state(sim, 2, State::WALKER, 100)) << "case " << c.name;
        const int assigned = sim.tick_count();
        for (int id = 0; id < 3; ++id)
            ASSERT_TRUE(sim.assign_skill(sim.mimbles()[id], Skill::BLOCKER))
                << "case " << c.name << " id " << id;
        if (c.bomb_one) {
            ASSERT_TRUE(sim.assign_skill(sim.mimbles()[0], Skill::BOMBER)) << "case " << c.name;
        }

        if (c.finish_after == 0) {
            test::run_to_tick(sim, assigned + 200);
            EXPECT_FALSE(sim.finished()) << "case " << c.name;
            continue;
        }
        test::run_to_tick(sim, assigned + c.finish_after - 1);
        EXPECT_FALSE(sim.finished()) << "case " << c.name;
        sim.tick();
        EXPECT_TRUE(sim.finished()) << "case " << c.name;
        EXPECT_EQ(sim.tick_count(), assigned + c.finish_after) << "case " << c.name;
        EXPECT_FALSE(sim.is_won()) << "case " << c.name;
        EXPECT_EQ(sim.mimbles_out(), c.bomb_one ? 2 : 3) << "case " << c.name;
    }
}

// ---- Blockers ----

TEST(LevelSimBlockers, FieldReachesSixColumnsAheadAndTenRowsUp) {
    // A blocker stands in column 80, on the floor or on a one-cell perch above it;
    // a walker comes from the left on the floor.
    struct Case {
        int rows_above;
        bool blocks;
    };
    const Case cases[] = {{0, true}, {10, true}, {11, false}};
    constexpr int BX = 80;
    for (const Case& c : cases) {
        const int perch = FLOOR - c.rows_above;
        LevelFixture level;
        if (c.rows_above > 0) level.paint(BX, perch, 1, 1);
        // The blocker's hatch comes first, so the blocker is mimble 0 and the walker mimble 1.
        level.spec.hatches = {{BX, perch - 6}, {20, FLOOR - 6}};
        level.spec.release_rate = 99;
        level.spec.mimble_count = 2;
        level.spec.skills.set(Skill::BLOCKER, 1);
        LevelSim sim = level.sim();
        ASSERT_TRUE(test::run_until_state(sim, 0, State::WALKER, 100)) << "rows above " << c.rows_above;
        ASSERT_TRUE(sim.assign_skill(sim.mimbles()[0], Skill::BLOCKER)) << "rows above " << c.rows_above;
        ASSERT_TRUE(test::run_until(
            sim,
            [](const LevelSim& s) {
                return test::is_in_state(s, 1, State::WALKER) && s.mimbles()[1].x == BX - 7;
            },
            300))
            << "rows above " << c.rows_above;
        // The field is tested at both sides of its edge: free at seven columns, held at six.
        EXPECT_FALSE(sim.is_blocked(sim.mimbles()[1])) << "seven columns away, rows above " << c.rows_above;
        sim.tick();
        ASSERT_EQ(sim.mimbles()[1].x, BX - 6);
        EXPECT_EQ(sim.is_blocked(sim.mimbles()[1]), c.blocks)
            << "six columns away, rows above " << c.rows_above;
        sim.tick();
        // A held walker turns and steps back within one tick, from 74 to 73; a free one goes on to
        // 75.
        EXPECT_EQ(sim.mimbles()[1].x, c.blocks ? BX - 7 : BX - 5) << "rows above " << c.rows_above;
        EXPECT_EQ(sim.mimbles()[1].dir, c.blocks ? -1 : 1) << "rows above " << c.rows_above;
    }
}

TEST(LevelSimBlockers, BlockerThatExplodedNoLongerTurnsAnyone) {
    constexpr int BX = 80;
    LevelFixture level(200, LevelFixture::HEIGHT);
    level.spec.hatches = {{BX, FLOOR - 6}, {20, FLOOR - 6}};
    level.spec.release_rate = 99;
    level.spec.mimble_count = 2;
    level.spec.skills.set(Skill::BLOCKER, 1);
    level.spec.skills.set(Skill::BOMBER, 1);
    LevelSim sim = level.sim();
    ASSERT_TRUE(test::run_until_state(sim, 0, State::WALKER, 100));
    ASSERT_TRUE(sim.assign_skill(sim.mimbles()[0], Skill::BLOCKER));
    // The size is checked first because the second mimble may not have been released yet when the
    // search starts.
    ASSERT_TRUE(test::run_until(
        sim, [](const LevelSim& s) { return s.mimbles().size() == 2 && s.mimbles()[1].dir < 0; }, 300))
        << "the walker has been turned by the blocker";
    EXPECT_EQ(sim.mimbles()[1].x, BX - 7);
    ASSERT_TRUE(sim.assign_skill(sim.mimbles()[0], Skill::BOMBER));
    // The bomb needs 85 ticks, so a limit of 100 is enough.
    ASSERT_TRUE(test::run_until(
        sim, [](const LevelSim& s) { return s.mimbles()[0].removed; }, 100));
    // The walker is heading left at this point, so it has to turn round again and cross the
    // blocker's column before it gets there.
    EXPECT_TRUE(test::run_until(
        sim, [](const LevelSim& s) { return s.mimbles()[1].x > BX + 20; }, 600))
        << "the walker passes where the blocker stood";
}

TEST(LevelSimBlockers, BlockerWhoseGroundIsDugAwayNoLongerBlocks) {
    // A digger lands three columns left of the blocker and cuts the row it stands on.
    constexpr int BX = 80;
    LevelFixture level;
    level.spec.hatches = {{BX, FLOOR - 6}, {BX - 3, FLOOR - 6}};
    level.spec.release_rate = 99;
    level.spec.mimble_count = 2;
    level.spec.skills.set(Skill::BLOCKER, 1);
    level.spec.skills.set(Skill::DIGGER, 1);
    LevelSim sim = level.sim();
    ASSERT_TRUE(test::run_until_state(sim, 0, State::WALKER, 100));
    ASSERT_TRUE(sim.assign_skill(sim.mimbles()[0], Skill::BLOCKER));
    ASSERT_TRUE(test::run_until_state(sim, 1, State::WALKER, 100));
    ASSERT_TRUE(sim.assign_skill(sim.mimbles()[1], Skill::DIGGER));
    // Builds a walker that is not in the simulation, three columns from the blocker and thus well
    // inside the field. It is placed relative to the blocker's current position, so after the fall
    // it is still in range, and a false answer can only mean that the mimble no longer blocks.
    const auto probe_behind = [](const Mimble& blocker) {
        Mimble probe;
        probe.x = blocker.x - 3;
        probe.y = blocker.y;
        probe.state = State::WALKER;
        return probe;
    };
    EXPECT_TRUE(sim.is_blocked(probe_behind(sim.mimbles()[0])));
    // The blocker has no event of its own for this; its change of state shows that the ground is
    // gone.
    ASSERT_TRUE(test::run_until(
        sim, [](const LevelSim& s) { return s.mimbles()[0].state != State::BLOCKER; }, 20));
    EXPECT_EQ(sim.mimbles()[0].state, State::FALLER);
    EXPECT_FALSE(sim.is_blocked(probe_behind(sim.mimbles()[0])));
}

// ---- Picking ----

// Two walkers in step, the first two columns ahead of the second, one climber in stock each.
LevelSim two_walkers() {
    LevelFixture level;
    // The second is released four ticks later and two columns further on. The first has walked
    // four columns by then, which leaves it two ahead.
    level.spec.hatches = {{10, FLOOR - 6}, {12, FLOOR - 6}};
    level.spec.release_rate = 99;
    level.spec.mimble_count = 2;
    level.spec.skills.set(Skill::CLIMBER, 2);
    LevelSim sim = level.sim();
    test::run_until_state(sim, 1, State::WALKER, 100);
    return sim;
}

// Turns the null pointer for "nobody here" into -1, so that a wrong pick shows up as a plain
// number.
int picked_id(const LevelSim& sim, RealPoint point, std::optional<Skill> skill = std::nullopt) {
    const Mimble* m = sim.find_mimble_at(point, skill);
    return m ? m->id : -1;
}

TEST(LevelSimPicking, TieGoesToTheLowerIdUnlessOnlyTheHigherCanTakeTheSkill) {
    LevelSim sim = two_walkers();
    ASSERT_EQ(sim.mimbles().size(), 2u);
    const Mimble& ahead = sim.mimbles()[0];
    const Mimble& behind = sim.mimbles()[1];
    ASSERT_EQ(ahead.x, behind.x + 2);
    ASSERT_EQ(ahead.y, behind.y);
    // The centre lines run at x + 0.5, which puts them at 0.5 and 2.5 from behind.x. The point at
    // 1.5 is exactly 1.0 from both; moved to 1.4 it is 0.9 from the second and 1.1 from the first.
    const RealPoint between{behind.x + 1.5, behind.y - 5.0};
    EXPECT_EQ(picked_id(sim, between), 0);
    EXPECT_EQ(picked_id(sim, between, Skill::CLIMBER), 0);

    // Uses up the first one's claim to the climber, while one climber is still in stock for the
    // second.
    ASSERT_TRUE(sim.assign_skill(sim.mimbles()[0], Skill::CLIMBER));
    EXPECT_EQ(picked_id(sim, between, Skill::CLIMBER), 1) << "only the second can still take the climber";
    EXPECT_EQ(picked_id(sim, between), 0) << "without a skill the tie stays";
    EXPECT_EQ(picked_id(sim, between, Skill::FLOATER), 0) << "neither can take a floater: the tie stays";
    EXPECT_EQ(picked_id(sim, {behind.x + 1.4, behind.y - 5.0}), 1) << "nearer to the second";
    EXPECT_EQ(picked_id(sim, {behind.x + 1.5, behind.y + 20.0}), -1);
}

TEST(LevelSimPicking, PickBoxIsFourPixelsEachSideOfTheCentreLineAndFromHeadToBelowTheFeet) {
    LevelSim sim = two_walkers();
    ASSERT_EQ(sim.mimbles().size(), 2u);
    // The one behind; points 2.5 or more to the left of its centre line lie outside the other's box.
    const Mimble& m = sim.mimbles()[1];
    const double cx = m.x + 0.5;
    struct Case {
        double dx, dy;  // from (centre line, ground cell row)
        bool holds;
    };
    // The box is inclusive on the tested edges: 4 to the left, 11.5 up and 1.5 down still hold,
    // and 0.01 more does not.
    const Case cases[] = {
        {-4.0, -5.0, true}, {-4.01, -5.0, false}, {-2.5, -11.5, true}, {-2.5, -11.51, false},
        {-2.5, 1.5, true},  {-2.5, 1.51, false},  {-4.0, 1.5, true},   {-4.0, -11.5, true},
    };
    for (const Case& c : cases) {
        const RealPoint p{cx + c.dx, m.y + c.dy};
        EXPECT_EQ(picked_id(sim, p), c.holds ? 1 : -1) << "offset (" << c.dx << ", " << c.dy << ")";
        // The crowd count must use the same box: one mimble inside, none just outside.
        EXPECT_EQ(SkillRules::crowd_at(sim, p), c.holds ? 1 : 0) << "offset (" << c.dx << ", " << c.dy << ")";
    }
}

// ---- Events ----

TEST(LevelSimEvents, EventsAccumulateUntilTaken) {
    LevelFixture level;
    level.spec.release_rate = 99;
    level.spec.mimble_count = 3;
    LevelSim sim = level.sim();
    test::run_to_tick(sim, 33);
    // Nothing happens before the first release at 34, so the list is still empty.
    EXPECT_TRUE(sim.take_events().empty());
    test::run_to_tick(sim, 42);
    const std::vector<SimEvent> events = sim.take_events();
    ASSERT_EQ(events.size(), 3u);
    for (int id = 0; id < 3; ++id) {
        EXPECT_EQ(events[id].type, EventType::SPAWN) << "event " << id;
        EXPECT_EQ(events[id].id, id) << "event " << id;
    }
    EXPECT_TRUE(sim.take_events().empty());
}

TEST(LevelSimEvents, TypeWordsAreExact) {
    // The order counts as much as the spelling, because the names are looked up by the number of
    // the event type.
    const std::vector<std::string_view> words(EVENT_TYPE_NAMES.begin(), EVENT_TYPE_NAMES.end());
    EXPECT_EQ(words, (std::vector<std::string_view>{"spawn", "assign", "explode", "fell_out", "trap", "exit",
                                                    "splat", "drown", "drowned", "burn", "burned", "steel",
                                                    "bash", "mine", "dig", "brick", "brick_warning"}));
}

// ---- Snapshot ----

// A floor level at tick 70 with a builder at work, events not yet taken and two
// releases still due (the next from the second of three hatches).
LevelSim busy_sim() {
    LevelFixture level;
    level.spec.hatches = {{30, FLOOR - 6}, {250, FLOOR - 6}, {100, FLOOR - 6}};
    level.spec.mimble_count = 6;
    level.spec.skills.set(Skill::BUILDER, 2);
    level.spec.skills.set(Skill::BOMBER, 2);
    level.spec.skills.set(Skill::BASHER, 1);
    level.paint(150, FLOOR - 20, 10, 20);
    level.spec.traps = {trap_in_column_60(30)};
    LevelSim sim = level.sim();
    // After the first release, so the change below leaves the second at tick 62. From there
    // releases come every four ticks, at 66 and 70, which makes four of the six by tick 70.
    test::run_to_tick(sim, 40);
    sim.change_release_rate(49);
    sim.assign_skill(sim.mimbles()[0], Skill::BUILDER);
    test::run_to_tick(sim, 70);
    return sim;
}

TEST(LevelSimSnapshot, SnapshotIsAnIndependentCopyWithoutPendingEvents) {
    LevelSim sim = busy_sim();
    ASSERT_GT(sim.mask().version(), 0) << "the builder has laid bricks";
    LevelSim snap = sim.snapshot();
    EXPECT_TRUE(test::same_state(sim, snap));
    EXPECT_EQ(snap.spec(), sim.spec());
    // The terrain is the same, but the copy's mask counts its changes from zero again, so versions
    // of two simulations cannot be compared.
    EXPECT_EQ(snap.mask().version(), 0);
    EXPECT_TRUE(snap.take_events().empty());
    EXPECT_FALSE(sim.take_events().empty());

    // Copies, not references, so that they keep the values from before the snapshot plays on.
    const std::vector<Mimble> mimbles_before = sim.mimbles();
    const std::vector<std::uint8_t> terrain_before = sim.mask().bytes();
    test::run_to_tick(snap, 130);
    ASSERT_TRUE(snap.assign_skill(snap.mimbles()[0], Skill::BOMBER));
    EXPECT_EQ(sim.tick_count(), 70);
    EXPECT_EQ(sim.mimbles(), mimbles_before);
    EXPECT_EQ(sim.mask().bytes(), terrain_before);
    EXPECT_EQ(sim.skills().count(Skill::BOMBER), 2);
    // The rate change and the builder, both from busy_sim; the bomber given to the snapshot must
    // not appear in the source's log.
    EXPECT_EQ(sim.replay_log().size(), 2u);

    // The source now gets the same ticks and the same command and must end up equal, although it
    // was idle while the snapshot ran.
    test::run_to_tick(sim, 130);
    ASSERT_TRUE(sim.assign_skill(sim.mimbles()[0], Skill::BOMBER));
    EXPECT_TRUE(test::same_state(sim, snap));
}

TEST(LevelSimSnapshot, PlaysOnLikeNeedsTheHiddenScheduleToo) {
    const LevelFixture level;
    LevelSim reference = level.sim();
    test::run_to_tick(reference, 20);
    // Given before the first release, so the second one is already timed by the new rate.
    ASSERT_TRUE(reference.change_release_rate(25));
    test::run_to_tick(reference, 40);

    LevelSim same = level.sim();
    test::run_to_tick(same, 20);
    ASSERT_TRUE(same.change_release_rate(25));
    test::run_to_tick(same, 40);
    EXPECT_TRUE(same.plays_on_like(reference));
    EXPECT_TRUE(same.snapshot().plays_on_like(reference))
        << "a snapshot shares everything that decides the future";

    // The rate changed right after the first release: equal to see, but the next release is due later.
    LevelSim late = level.sim();
    test::run_to_tick(late, SimConst::HATCH_OPEN_TICKS);
    ASSERT_TRUE(late.change_release_rate(25));
    test::run_to_tick(late, 40);
    EXPECT_EQ(late.mimbles(), reference.mimbles());
    EXPECT_EQ(late.release_rate(), reference.release_rate());
    // Here the release at tick 34 had timed the next one with the old interval of 28, so it is due
    // at 62. Mimbles and rate look alike at tick 40, and only this schedule tells the two apart.
    EXPECT_FALSE(late.plays_on_like(reference));

    LevelSim other_tick = level.sim();
    test::run_to_tick(other_tick, 39);
    EXPECT_FALSE(other_tick.plays_on_like(reference));
}

TEST(LevelSimSnapshot, SnapshotsTickedInLockstepUnderTheSameCommandsStayIdentical) {
    // One snapshot while releases are due, one in the middle of a nuke, right after an arming.
    struct Step {
        int tick, kind, target, value;
        bool accepted;
    };
    const Step steps[] = {
        {75, LevelSim::RELEASE_RATE, -1, 60, true},
        {80, LevelSim::ASSIGN_SKILL, 1, int(Skill::BOMBER), true},
        {90, LevelSim::ASSIGN_SKILL, 0, int(Skill::BUILDER), false},  // already building
        {95, LevelSim::ASSIGN_SKILL, 0, int(Skill::BASHER), true},
        {140, LevelSim::NUKE, -1, 0, true},
    };
    // The nuke starts at tick count 140 and arms its first mimble in the tick that brings the
    // count to 141, where this copy is made.
    constexpr int SECOND_SNAPSHOT_TICK = 141;
    LevelSim sim = busy_sim();
    std::vector<LevelSim> copies;
    copies.push_back(sim.snapshot());
    // The snapshot starts without events, so the source's old ones are dropped to keep the lists
    // comparable.
    sim.take_events();
    for (int tick = sim.tick_count(); tick < 400 && !sim.finished(); ++tick) {
        // Comes before the commands of the tick, so a new copy receives the same ones as the
        // source.
        if (tick == SECOND_SNAPSHOT_TICK) copies.push_back(sim.snapshot());
        for (const Step& s : steps) {
            if (s.tick != tick) continue;
            EXPECT_EQ(sim.apply_command(s.kind, s.target, s.value), s.accepted) << "command at tick " << tick;
            for (LevelSim& copy : copies)
                EXPECT_EQ(copy.apply_command(s.kind, s.target, s.value), s.accepted)
                    << "command at tick " << tick;
        }
        sim.tick();
        const std::vector<SimEvent> events = sim.take_events();
        for (std::size_t i = 0; i < copies.size(); ++i) {
            copies[i].tick();
            ASSERT_TRUE(test::same_state(sim, copies[i]))
                << "snapshot " << i << " after tick " << sim.tick_count();
            ASSERT_EQ(copies[i].take_events(), events)
                << "snapshot " << i << " after tick " << sim.tick_count();
        }
    }
    // Six mimbles armed two ticks apart from 141 on are all armed by 151 and gone by 235, well
    // before the limit of 400.
    EXPECT_TRUE(sim.finished());
    EXPECT_EQ(copies.size(), 2u);
}

}  // namespace
}  // namespace foldwick
