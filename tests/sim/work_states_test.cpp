/*
 * Drives a level simulation tick by tick to pin down when the building, bashing, mining, digging
 * and blocking skills change terrain, position and state. A test paints terrain into a
 * LevelFixture, starts a LevelSim from it, assigns a skill and advances to a known tick. It then
 * compares the mimble's pose, the events since the last take and often the whole terrain mask.
 * Taking events empties the queue, so a take marks where the next expected list begins. Expected
 * masks are copied before the work starts and then cut by hand, so a stray change anywhere in the
 * terrain shows up too.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/level_fixture.h"

namespace foldwick {
namespace {

using Kind = TerrainMask::Kind;
using test::describe;
using test::first;
using test::first_ground_difference;
using test::GROUND;
using test::is_brick;
using test::LevelFixture;
using test::pose;
using test::run_to_tick;
using test::START_X;
using test::take_described_events;
using test::tick_until;

// The tick on which a skill is assigned by start_working: a builder's state_ticks reads 7 at
// RELEASE + 7. The basher's 24-tick run ending at tick 58 puts it at 34, and the tests that write
// absolute ticks such as 44, 46 or 68 depend on that value.
constexpr int RELEASE = SimConst::HATCH_OPEN_TICKS;

// The mimble stands at (START_X, GROUND), written as (20, 40) in the poses. A pose's row is the
// solid row under the feet, so standing on a brick in row 39 means y is 39.
LevelFixture flat_floor() { return test::flat_floor(200); }

struct Block {
    int x, y, w, h;
    Kind kind = Kind::DIRT;
};

// The mimble's terrain with a work skill just assigned after its landing tick.
LevelSim start_working(LevelFixture scenario, Skill skill) {
    // The grant must come before start(), which builds the sim from the fixture. The fixture is
    // taken by value, so the caller's copy keeps its own skill counts.
    scenario.grant(skill);
    LevelSim sim = scenario.start();
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. After a refused assignment the sim is still returned and the test goes on.
    EXPECT_TRUE(sim.assign_skill(first(sim), skill));
    // Drops the events from before the work, so that expected lists can begin with the first
    // brick, bash, cut or dig.
    sim.take_events();
    return sim;
}

int brick_cells(const TerrainMask& mask) {
    int count = 0;
    // Scans the whole mask, so a brick laid in the wrong place counts as well. Bricks of one stair
    // lie on different rows and never overlap, which makes the total six cells per brick.
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) count += is_brick(mask, x, y) ? 1 : 0;
    }
    return count;
}

TEST(BuilderState, LaysTwelveBricksUpAStairThenShrugsAndWalksOn) {
    LevelSim sim = start_working(flat_floor(), Skill::BUILDER);
    ASSERT_EQ(pose(first(sim)), pose(State::BUILDER, 20, 40, 1));
    ASSERT_EQ(first(sim).bricks_left, 12);

    std::vector<std::string> expected_events;
    for (int k = 1; k <= 12; ++k) {
        // Brick k goes onto row 40 - k from column 20 + 2 (k - 1), at state tick 8 + 16 (k - 1).
        const int row = GROUND - k;
        // The stair climbs one row and moves two columns per brick: brick 1 starts at (20, 39),
        // brick 2 at (22, 38) and brick 12 at (42, 28).
        const int left = START_X + 2 * (k - 1);
        // Stops one tick short of the brick, so the checks before and after tick() pin it to
        // exactly that tick. For k = 2 this is RELEASE + 23, and the brick appears at RELEASE +
        // 24.
        run_to_tick(sim, RELEASE + 8 + 16 * (k - 1) - 1);
        ASSERT_EQ(pose(first(sim)), pose(State::BUILDER, left, row + 1, 1)) << "before brick " << k;
        // The counter runs on through the whole stair and is not reset by a brick.
        ASSERT_EQ(first(sim).state_ticks, 7 + 16 * (k - 1)) << "before brick " << k;
        ASSERT_EQ(first(sim).bricks_left, 13 - k) << "before brick " << k;
        ASSERT_FALSE(sim.mask().is_solid(left, row)) << "before brick " << k;

        sim.tick();

        // The last three bricks, 10 to 12, send a warning in place of the ordinary event, not in
        // addition to it. The event carries the brick's left column, which is where the mimble
        // stood before stepping on.
        expected_events.push_back(
            describe(k >= 10 ? EventType::BRICK_WARNING : EventType::BRICK, left, row, 1));
        for (int x = left; x < left + SimConst::BRICK_WIDTH; ++x) {
            EXPECT_TRUE(sim.mask().is_solid(x, row) && is_brick(sim.mask(), x, row))
                << "brick " << k << " column " << x;
        }
        // Free cells on both sides show that the brick is exactly BRICK_WIDTH wide. The previous
        // brick lies one row lower and does not disturb this.
        EXPECT_FALSE(sim.mask().is_solid(left - 1, row)) << "brick " << k;
        EXPECT_FALSE(sim.mask().is_solid(left + SimConst::BRICK_WIDTH, row)) << "brick " << k;
        EXPECT_EQ(first(sim).bricks_left, 12 - k) << "brick " << k;
        // The twelfth brick still moves the builder up and ahead, and the change to SHRUGGING
        // falls in the same tick.
        const State now = k < 12 ? State::BUILDER : State::SHRUGGING;
        EXPECT_EQ(pose(first(sim)), pose(now, left + 2, row, 1)) << "after brick " << k;
    }
    // The last brick comes at 8 + 16 * 11 = 184 ticks after the assignment.
    EXPECT_EQ(sim.tick_count(), RELEASE + 184);
    EXPECT_EQ(take_described_events(sim), expected_events);
    EXPECT_EQ(brick_cells(sim.mask()), 72);

    // The shrug lasts eight ticks. The eighth only changes the state, and the first step, to
    // column 45, follows one tick later.
    run_to_tick(sim, RELEASE + 184 + 7);
    EXPECT_EQ(pose(first(sim)), pose(State::SHRUGGING, 44, 28, 1));
    EXPECT_EQ(first(sim).state_ticks, 7);
    sim.tick();
    EXPECT_EQ(pose(first(sim)), pose(State::WALKER, 44, 28, 1));
    sim.tick();
    EXPECT_EQ(pose(first(sim)), pose(State::WALKER, 45, 28, 1));
}

TEST(BuilderState, TurnsIntoAWalkerWhenTheNextColumnIsBlockedAfterTheThirdBrick) {
    // After its third brick the builder stands on (24, 37); the cell tells
    // whether column 25 is blocked at its feet, above them, at its head, or not.
    struct Case {
        const char* name;
        Point cell;
        std::string after_third_brick;
    };
    // The third brick lies on row 37, so the blocking cells are one, two and nine rows above it,
    // while a cell three rows above does not stop the builder. A blocked builder has already risen
    // onto the brick, but stays in column 24 and turns left.
    const Case cases[] = {
        {"feet", {25, 36}, pose(State::WALKER, 24, 37, -1)},
        {"above the feet", {25, 35}, pose(State::WALKER, 24, 37, -1)},
        {"head", {25, 28}, pose(State::WALKER, 24, 37, -1)},
        {"between feet and head", {25, 34}, pose(State::BUILDER, 26, 37, 1)},
    };
    for (const Case& c : cases) {
        LevelFixture scenario = flat_floor();
        scenario.paint(c.cell.x, c.cell.y, 1, 1);
        LevelSim sim = start_working(scenario, Skill::BUILDER);

        // Tick 8 + 16 * 2 = 40 is when the third brick is laid. The obstacle is tested after
        // laying, so the blocked cases have three brick events and nine bricks left as well.
        run_to_tick(sim, RELEASE + 40);

        EXPECT_EQ(pose(first(sim)), c.after_third_brick) << "case " << c.name;
        EXPECT_EQ(first(sim).bricks_left, 9) << "case " << c.name;
        EXPECT_EQ(take_described_events(sim),
                  (std::vector<std::string>{describe(EventType::BRICK, 20, 39, 1),
                                            describe(EventType::BRICK, 22, 38, 1),
                                            describe(EventType::BRICK, 24, 37, 1)}))
            << "case " << c.name;
        if (first(sim).state == State::BUILDER) continue;

        // 48 ticks would be time for three more bricks. No new events and 3 * 6 = 18 brick cells
        // show that the building has really stopped.
        run_to_tick(sim, RELEASE + 40 + 48);
        EXPECT_NE(first(sim).state, State::BUILDER) << "case " << c.name;
        EXPECT_TRUE(take_described_events(sim).empty()) << "case " << c.name;
        EXPECT_EQ(brick_cells(sim.mask()), 18) << "case " << c.name;
    }
}

struct BashCase {
    const char* name;
    Kind wall;
    int gap;  // columns from the basher to the near side of the 10-column wall
    int dir;
    // Counted from the assignment, not from the start of the level, because the cases heading left
    // are assigned one tick later.
    int ticks_to_end;
    std::string end_pose;
    std::vector<std::string> events;
    bool cuts_through;
};

// One event per column over ten columns, starting at `from_x`: bash_run(21, 1) covers 21 to 30 and
// bash_run(19, -1) covers 19 down to 10.
std::vector<std::string> bash_run(int from_x, int dir) {
    std::vector<std::string> events;
    for (int i = 0; i < 10; ++i) events.push_back(describe(EventType::BASH, from_x + i * dir, GROUND, dir));
    return events;
}

// The expected numbers fit one step every two ticks with a reach of four columns. With a gap of 5,
// the step from column 20 reaches 24 and cuts nothing, so the first event is at 21; the tenth, at
// 30, reaches the wall's last column, 34. Tick 24 then finds nothing ahead at column 31. A one-way
// wall against the basher is met at 21 after 4 ticks, while steel three columns ahead already
// stops the first step.
TEST(BasherState, CutsThroughOrTurnsAtSteelAndOneWayWalls) {
    const BashCase cases[] = {
        {"dirt heading right", Kind::DIRT, 5, 1, 24, pose(State::WALKER, 31, 40, 1), bash_run(21, 1), true},
        {"one-way left heading right",
         Kind::ONE_WAY_LEFT,
         5,
         1,
         4,
         pose(State::WALKER, 21, 40, -1),
         {describe(EventType::STEEL, 21, 40, 1)},
         false},
        {"one-way left heading left", Kind::ONE_WAY_LEFT, 5, -1, 24, pose(State::WALKER, 9, 40, -1),
         bash_run(19, -1), true},
        {"one-way right heading right", Kind::ONE_WAY_RIGHT, 5, 1, 24, pose(State::WALKER, 31, 40, 1),
         bash_run(21, 1), true},
        {"one-way right heading left",
         Kind::ONE_WAY_RIGHT,
         5,
         -1,
         4,
         pose(State::WALKER, 19, 40, 1),
         {describe(EventType::STEEL, 19, 40, -1)},
         false},
        {"steel three ahead",
         Kind::STEEL,
         3,
         1,
         2,
         pose(State::WALKER, 20, 40, -1),
         {describe(EventType::STEEL, 20, 40, 1)},
         false},
    };
    for (const BashCase& c : cases) {
        LevelFixture scenario = flat_floor();
        // `wall_x` is the wall's left column in both directions. Heading left with a gap of 5, the
        // near side is column 15, so the wall starts at 20 - 5 - 9 = 6.
        const int wall_x = c.dir > 0 ? START_X + c.gap : START_X - c.gap - 9;
        scenario.paint(wall_x, 20, 10, 20, c.wall).grant(Skill::BASHER);
        // A wall right behind turns the walker left in its first step.
        if (c.dir < 0) scenario.paint(START_X + 1, 20, 2, 20);
        LevelSim sim = scenario.start();
        // This tick must pass before the assignment, since the basher works in the direction the
        // walker faces.
        if (c.dir < 0) sim.tick();
        ASSERT_EQ(pose(first(sim)), pose(State::WALKER, START_X, GROUND, c.dir)) << "case " << c.name;
        ASSERT_TRUE(sim.assign_skill(first(sim), Skill::BASHER)) << "case " << c.name;
        sim.take_events();
        TerrainMask expected = sim.mask().copy();
        // The wall fills rows 20 to 39, but the tunnel is only ten rows high, 30 to 39. The upper
        // half must stay.
        if (c.cuts_through) test::paint_rect(expected, wall_x, 30, 10, 10, Kind::ERASE);
        const int assigned_at = sim.tick_count();

        ASSERT_TRUE(tick_until(
            sim, [](const LevelSim& s) { return first(s).state != State::BASHER; }, 60))
            << "case " << c.name;

        EXPECT_EQ(sim.tick_count() - assigned_at, c.ticks_to_end) << "case " << c.name;
        EXPECT_EQ(pose(first(sim)), c.end_pose) << "case " << c.name;
        EXPECT_EQ(take_described_events(sim), c.events) << "case " << c.name;
        EXPECT_EQ(first_ground_difference(sim.mask(), expected), "") << "case " << c.name;
    }
}

TEST(BasherState, WalksOnOnceNothingSolidLiesWithinEightColumnsAtBodyHeight) {
    // Through the wall in columns 25..34 the basher reaches (31, 40) in tick
    // 58; a post beyond it either keeps it bashing or does not.
    struct Case {
        const char* name;
        Rect post;
        int end_tick;
        std::string end_pose;
        int extra_bash_x;  // 0: none
    };
    // From (31, 40), a post in column 39 is eight columns away and one in column 40 is nine. The
    // near post keeps the basher going until the step from column 35 reaches it, which gives the
    // extra event; five more steps of two ticks move the end from tick 58 to 68. The post in rows
    // 20 to 29 stands above the ten body rows and is ignored.
    const Case cases[] = {
        {"post 8 columns ahead", {39, 30, 1, 10}, 68, pose(State::WALKER, 36, 40, 1), 35},
        {"post 9 columns ahead", {40, 30, 1, 10}, 58, pose(State::WALKER, 31, 40, 1), 0},
        {"post above the body", {39, 20, 1, 10}, 58, pose(State::WALKER, 31, 40, 1), 0},
    };
    for (const Case& c : cases) {
        LevelFixture scenario = flat_floor();
        scenario.paint(25, 20, 10, 20).paint(c.post.x, c.post.y, c.post.w, c.post.h);
        LevelSim sim = start_working(scenario, Skill::BASHER);

        ASSERT_TRUE(tick_until(
            sim, [](const LevelSim& s) { return first(s).state != State::BASHER; }, 60))
            << "case " << c.name;

        EXPECT_EQ(sim.tick_count(), c.end_tick) << "case " << c.name;
        EXPECT_EQ(pose(first(sim)), c.end_pose) << "case " << c.name;
        std::vector<std::string> expected_events = bash_run(21, 1);
        if (c.extra_bash_x > 0)
            expected_events.push_back(describe(EventType::BASH, c.extra_bash_x, GROUND, 1));
        EXPECT_EQ(take_described_events(sim), expected_events) << "case " << c.name;
    }
}

struct MineCase {
    const char* name;
    std::vector<Block> blocks;  // on top of a one-row floor at row 40
    std::string after_first_step;
    std::string event;
    // When false, the mask must be untouched: a refused cut removes nothing, not even the dirt
    // beside the steel.
    bool cuts;
};

TEST(MinerState, FirstStepCutsSevenColumnsElevenRowsAndMovesDiagonally) {
    const Block deep_ground{0, 41, 200, 19};
    // Fills columns 10 to 30 and rows 25 to 39, so the cut has dirt to remove around the body and
    // the rows above it show that it goes no higher.
    const Block dirt_around_body{10, 25, 21, 15};
    // The special blocks touch the cut, columns 18 to 24 and rows 30 to 40, just enough to matter:
    // steel in column 23, one-way ground from the cut's last column, 24. In the cave case the cut
    // goes through the one-row floor, and the miner falls from its new position.
    const MineCase cases[] = {
        {"thick ground",
         {deep_ground, dirt_around_body},
         pose(State::MINER, 22, 41, 1),
         describe(EventType::MINE, 20, 40, 1),
         true},
        {"thin ground over a cave",
         {{0, 50, 200, 10}},
         pose(State::FALLER, 22, 41, 1),
         describe(EventType::MINE, 20, 40, 1),
         true},
        {"steel in the cut",
         {deep_ground, dirt_around_body, {23, 35, 1, 5, Kind::STEEL}},
         pose(State::WALKER, 20, 40, -1),
         describe(EventType::STEEL, 20, 40, 1),
         false},
        {"one-way left ahead",
         {deep_ground, dirt_around_body, {24, 40, 20, 20, Kind::ONE_WAY_LEFT}},
         pose(State::WALKER, 20, 40, -1),
         describe(EventType::STEEL, 20, 40, 1),
         false},
        {"one-way right ahead",
         {deep_ground, dirt_around_body, {24, 40, 20, 20, Kind::ONE_WAY_RIGHT}},
         pose(State::MINER, 22, 41, 1),
         describe(EventType::MINE, 20, 40, 1),
         true},
    };
    for (const MineCase& c : cases) {
        LevelFixture scenario = LevelFixture::bare(200, 60);
        scenario.paint(0, GROUND, 200, 1).hatch(START_X, GROUND);
        // Order matters: steel and one-way blocks come after the dirt they lie in, so that they
        // replace it.
        for (const Block& b : c.blocks) scenario.paint(b.x, b.y, b.w, b.h, b.kind);
        LevelSim sim = start_working(scenario, Skill::MINER);
        TerrainMask expected = sim.mask().copy();
        // The cut spans two columns behind the miner to four ahead, and eleven rows up from the
        // row it stands on: 20 - 2 = 18 and 40 - 10 = 30.
        if (c.cuts) test::paint_rect(expected, 18, 30, 7, 11, Kind::ERASE);

        run_to_tick(sim, RELEASE + 3);
        EXPECT_EQ(pose(first(sim)), pose(State::MINER, 20, 40, 1)) << "case " << c.name;
        EXPECT_TRUE(take_described_events(sim).empty()) << "case " << c.name;
        sim.tick();

        EXPECT_EQ(pose(first(sim)), c.after_first_step) << "case " << c.name;
        EXPECT_EQ(take_described_events(sim), std::vector<std::string>{c.event}) << "case " << c.name;
        EXPECT_EQ(first_ground_difference(sim.mask(), expected), "") << "case " << c.name;
    }
}

TEST(MinerState, StepsTwoColumnsAndOneRowEveryFourTicks) {
    LevelFixture scenario = flat_floor();
    scenario.paint(10, 25, 40, 15);
    LevelSim sim = start_working(scenario, Skill::MINER);
    TerrainMask expected = sim.mask().copy();

    std::vector<std::string> expected_events;
    for (int step = 0; step < 3; ++step) {
        const int x = START_X + 2 * step;
        const int y = GROUND + step;
        // One tick before the step, to show that the miner has not moved yet. The steps come at 4,
        // 8 and 12 ticks after the assignment.
        run_to_tick(sim, RELEASE + 4 * step + 3);
        ASSERT_EQ(pose(first(sim)), pose(State::MINER, x, y, 1)) << "before step " << step + 1;
        sim.tick();
        ASSERT_EQ(pose(first(sim)), pose(State::MINER, x + 2, y + 1, 1)) << "after step " << step + 1;
        expected_events.push_back(describe(EventType::MINE, x, y, 1));
        // Measured from the position before the move. Successive cuts overlap, for example columns
        // 18 to 24 and then 20 to 26, and erasing a cell twice changes nothing.
        test::paint_rect(expected, x - 2, y - 10, 7, 11, Kind::ERASE);
    }
    EXPECT_EQ(take_described_events(sim), expected_events);
    EXPECT_EQ(first_ground_difference(sim.mask(), expected), "");
}

struct DigCase {
    const char* name;
    Kind top_layer;    // rows 40..44
    bool steel_below;  // rows 45.. are steel; otherwise a cave with a floor at row 55
    int end_tick;
    std::string end_pose;
    // A second look after the digging ends: on steel the walker takes its first step at tick 47,
    // and in the cave it has landed on row 55 by tick 48.
    int later_tick;
    std::string later_pose;
};

// Rows 40 to 44 go at ticks 36, 38, 40, 42 and 44. Over a cave the digger falls in the same tick
// as the last row; over steel it needs one more try, at tick 46, to be stopped. One-way ground is
// dug like dirt, since its direction does not matter downwards.
TEST(DiggerState, DigsARowEverySecondTickUntilSteelOrACave) {
    const DigCase cases[] = {
        {"steel floor", Kind::DIRT, true, 46, pose(State::WALKER, 20, 45, 1), 47,
         pose(State::WALKER, 21, 45, 1)},
        {"cave below", Kind::DIRT, false, 44, pose(State::FALLER, 20, 45, 1), 48,
         pose(State::WALKER, 20, 55, 1)},
        {"one-way floor over steel", Kind::ONE_WAY_LEFT, true, 46, pose(State::WALKER, 20, 45, 1), 47,
         pose(State::WALKER, 21, 45, 1)},
    };
    for (const DigCase& c : cases) {
        LevelFixture scenario = LevelFixture::bare(100, 60);
        scenario.paint(0, 40, 100, 5, c.top_layer).hatch(START_X, GROUND);
        if (c.steel_below) {
            scenario.paint(0, 45, 100, 15, Kind::STEEL);
        } else {
            scenario.paint(0, 55, 100, 5);
        }
        LevelSim sim = start_working(scenario, Skill::DIGGER);
        TerrainMask expected = sim.mask().copy();
        // The shaft is nine columns wide, four on either side of column 20.
        test::paint_rect(expected, 16, 40, 9, 5, Kind::ERASE);

        ASSERT_TRUE(tick_until(
            sim, [](const LevelSim& s) { return first(s).state != State::DIGGER; }, 40))
            << "case " << c.name;

        EXPECT_EQ(sim.tick_count(), c.end_tick) << "case " << c.name;
        EXPECT_EQ(pose(first(sim)), c.end_pose) << "case " << c.name;
        std::vector<std::string> expected_events;
        for (int row = 40; row < 45; ++row) expected_events.push_back(describe(EventType::DIG, 20, row, 1));
        // The steel event names row 45, the row that could not be dug, and the steel itself stays
        // whole.
        if (c.steel_below) expected_events.push_back(describe(EventType::STEEL, 20, 45, 1));
        EXPECT_EQ(take_described_events(sim), expected_events) << "case " << c.name;
        EXPECT_EQ(first_ground_difference(sim.mask(), expected), "") << "case " << c.name;

        run_to_tick(sim, c.later_tick);
        EXPECT_EQ(pose(first(sim)), c.later_pose) << "case " << c.name;
    }
}

TEST(BlockerState, FallsWhenItsGroundIsDugAwayAndWalksOnAfterLanding) {
    // A one-row floor at row 40 over a gap down to row 45. The blocker stands on
    // (30, 40); a second mimble lands three columns left of it and digs.
    LevelFixture scenario = LevelFixture::bare(100, 60, 2);
    // The order of the hatches decides who comes out where: mimble 0 at column 30 and mimble 1 at
    // column 27.
    scenario.paint(0, 40, 100, 1).paint(0, 45, 100, 15).hatch(30, GROUND).hatch(27, GROUND);
    scenario.grant(Skill::BLOCKER).grant(Skill::DIGGER);
    LevelSim sim = scenario.start();
    ASSERT_TRUE(sim.assign_skill(sim.mimbles()[0], Skill::BLOCKER));
    // The second mimble comes out four ticks after the first, and assigning to index 1 needs it to
    // be there.
    run_to_tick(sim, RELEASE + 4);
    ASSERT_EQ(sim.mimbles().size(), 2u);
    ASSERT_TRUE(sim.assign_skill(sim.mimbles()[1], Skill::DIGGER));
    sim.take_events();

    run_to_tick(sim, 40);  // the digger's first working tick cuts columns 23..31
    // The cut reaches from 27 - 4 = 23 to 27 + 4 = 31 and takes the ground under column 30, yet
    // the blocker notices it one tick later.
    EXPECT_EQ(pose(sim.mimbles()[0]), pose(State::BLOCKER, 30, 40, 1));
    EXPECT_EQ(take_described_events(sim), std::vector<std::string>{describe(EventType::DIG, 27, 40, 1, 1)});
    EXPECT_FALSE(sim.mask().is_solid(30, 40));

    sim.tick();
    EXPECT_EQ(pose(sim.mimbles()[0]), pose(State::FALLER, 30, 40, 1));
    // Becoming a faller restarts the state counter and does not move the mimble yet; the five rows
    // down to 45 take the two ticks after that.
    EXPECT_EQ(first(sim).state_ticks, 0);

    run_to_tick(sim, 43);
    EXPECT_EQ(pose(sim.mimbles()[0]), pose(State::WALKER, 30, 45, 1));
    // The former blocker no longer turns the other walker behind it.
    EXPECT_EQ(pose(sim.mimbles()[1]), pose(State::WALKER, 28, 45, 1));

    // Both move one column in the same tick, so they stay two columns apart and keep heading
    // right.
    sim.tick();
    EXPECT_EQ(pose(sim.mimbles()[0]), pose(State::WALKER, 31, 45, 1));
    EXPECT_EQ(pose(sim.mimbles()[1]), pose(State::WALKER, 29, 45, 1));
}

}  // namespace
}  // namespace foldwick
