/*
 * Tests SkillRules, which decides whether a mimble may be given a skill and names the reason when
 * it may not, and which counts the mimbles under a pointer. A helper builds a small level and runs
 * it until its one mimble is in a wanted state, and the tests then ask for the refusal. Together
 * they fix the precedence of the reasons: a mimble that is gone comes first, then a finished
 * level, then an empty stock, and only then the mimble's own state. The last tests cover counting
 * and picking by position.
 */
#include "sim/skill_rules.h"

#include <gtest/gtest.h>

#include "sim/level_sim.h"
#include "support/level_fixture.h"

namespace foldwick {
namespace {

using test::LevelFixture;
using Kind = TerrainMask::Kind;
using Refusal = SkillRules::Refusal;

// The floor starts at this row and rows grow downwards, so FLOOR - 50 is 50 rows above it.
constexpr int FLOOR = 150;
constexpr int HEIGHT = 200;

// The names are looked up by enum value, so they have to stay in the order of Refusal; a value
// added there without a name here would read past the array.
const char* refusal_name(Refusal r) {
    static constexpr const char* names[] = {"NONE",  "GONE",    "FINISHED",    "NO_SKILL",
                                            "DYING", "ALREADY", "NOT_WORKING", "SAME_WORK"};
    return names[static_cast<int>(r)];
}

const char* state_name(State s) {
    // Follows the order of State in the same way.
    static constexpr const char* names[] = {"FALLER",  "WALKER",    "SPLATTING", "EXITING", "BLOCKER",
                                            "BUILDER", "SHRUGGING", "BASHER",    "DIGGER",  "CLIMBER",
                                            "FLOATER", "MINER",     "DROWNING",  "BURNING"};
    return names[static_cast<int>(s)];
}

SkillStock full_stock(int count = 5) {
    SkillStock stock;
    for (Skill skill : SKILL_ORDER) stock.set(skill, count);
    return stock;
}

// A level whose only mimble, id 0, is brought into `state` by its hatch, the
// terrain under it and the commands it gets. Floor at row 150.
LevelSim mimble_in_state(State state, const SkillStock& stock = full_stock()) {
    // The fixture is asked not to make a floor of its own, so that the floor can be put at FLOOR
    // on the next line.
    LevelFixture level(320, HEIGHT, false);
    level.floor(FLOOR);
    level.spec.mimble_count = 1;
    level.spec.skills = stock;
    // A drop of only six rows, which the mimble survives to become a walker. Some cases below
    // replace it.
    level.spec.hatches = {{30, FLOOR - 6}};
    // CLIMBER doubles as the mark for "no work to give". A walker keeps it and gets no skill,
    // while the climber case is picked out by its state further down.
    Skill work = Skill::CLIMBER;
    switch (state) {
        case State::FALLER:
        case State::FLOATER:
            level.spec.hatches = {{30, FLOOR - 50}};
            break;
        case State::SPLATTING:
            // High enough for the landing to be deadly, unlike the 50 rows used for the faller.
            level.spec.hatches = {{30, FLOOR - 90}};
            break;
        case State::DROWNING:
            // The pool covers columns 20 to 40 and rows 120 to 149. The hatch at column 30, row
            // 100, drops the mimble straight into it.
            level.paint(20, FLOOR - 30, 21, 30, Kind::WATER).spec.hatches = {{30, FLOOR - 50}};
            break;
        case State::BURNING:
            level.paint(20, FLOOR - 30, 21, 30, Kind::LAVA).spec.hatches = {{30, FLOOR - 50}};
            break;
        case State::EXITING:
            // The exit stands in the hatch's own column, so the mimble reaches it without having
            // to walk anywhere.
            level.spec.exits = {{30, FLOOR}};
            break;
        case State::CLIMBER:
            // A wall in columns 60 to 69. The skill alone does not change the state; the walker
            // must reach something to climb.
            level.paint(60, FLOOR - 50, 10, 50);
            break;
        case State::BLOCKER:
            work = Skill::BLOCKER;
            break;
        case State::BUILDER:
        // Shrugging cannot be assigned. It follows when a builder is left to finish, so both cases
        // start with the same skill.
        case State::SHRUGGING:
            work = Skill::BUILDER;
            break;
        case State::BASHER:
            work = Skill::BASHER;
            break;
        case State::MINER:
            work = Skill::MINER;
            break;
        case State::DIGGER:
            work = Skill::DIGGER;
            break;
        case State::WALKER:
            break;
    }
    LevelSim sim = level.sim();
    // The mimble appears at tick 34; before that there is no element 0 to give a skill to.
    test::run_to_tick(sim, 34);
    if (state == State::FLOATER) {
        // Given in the air, because the state is only reached while falling.
        EXPECT_TRUE(sim.assign_skill(sim.mimbles()[0], Skill::FLOATER));
    }
    // Work skills are refused to a faller, so the mimble has to land and walk first. A skill
    // handed out here also takes one from the stock, which the test for an empty stock relies on.
    if (state == State::CLIMBER || work != Skill::CLIMBER) {
        EXPECT_TRUE(test::run_until_state(sim, 0, State::WALKER, 100)) << state_name(state);
        EXPECT_TRUE(sim.assign_skill(sim.mimbles()[0], work)) << state_name(state);
    }
    EXPECT_TRUE(test::run_until_state(sim, 0, state, 400)) << "could not reach " << state_name(state);
    return sim;
}

// Passes the address of the element inside `sim` itself; a copy of the mimble would be answered
// with GONE.
Refusal refusal_of_first(const LevelSim& sim, Skill skill) {
    return SkillRules::refusal(sim, &sim.mimbles().at(0), skill);
}

TEST(SkillRules, StateForSkillMapsOnlyTheWorkSkills) {
    // Plain ints, so that the values 8 and -1, which are no skills, fit into the same table.
    const std::pair<int, int> cases[] = {
        {int(Skill::CLIMBER), SkillRules::NO_STATE},
        {int(Skill::FLOATER), SkillRules::NO_STATE},
        {int(Skill::BOMBER), SkillRules::NO_STATE},
        {int(Skill::BLOCKER), int(State::BLOCKER)},
        {int(Skill::BUILDER), int(State::BUILDER)},
        {int(Skill::BASHER), int(State::BASHER)},
        {int(Skill::MINER), int(State::MINER)},
        {int(Skill::DIGGER), int(State::DIGGER)},
        {8, SkillRules::NO_STATE},
        {-1, SkillRules::NO_STATE},
    };
    EXPECT_EQ(SkillRules::NO_STATE, -1);
    for (const auto& [skill, state] : cases)
        EXPECT_EQ(SkillRules::state_for_skill(static_cast<Skill>(skill)), state) << "skill " << skill;
}

TEST(SkillRules, RefusalByStateAndSkill) {
    struct Case {
        State state;
        Skill skill;
        Refusal expected;
    };
    // Climber, floater and bomber can be given in the air or on a wall, and the work skills
    // cannot. A blocker takes no work at all, not even its own, whereas a builder, basher, miner
    // or digger may change to other work but not restart the same. A shrugging mimble may build
    // again, since its building is over. The dying states refuse whatever is asked here.
    const Case cases[] = {
        {State::WALKER, Skill::CLIMBER, Refusal::NONE},
        {State::WALKER, Skill::BOMBER, Refusal::NONE},
        {State::WALKER, Skill::BLOCKER, Refusal::NONE},
        {State::WALKER, Skill::DIGGER, Refusal::NONE},
        {State::FALLER, Skill::CLIMBER, Refusal::NONE},
        {State::FALLER, Skill::FLOATER, Refusal::NONE},
        {State::FALLER, Skill::BOMBER, Refusal::NONE},
        {State::FALLER, Skill::BUILDER, Refusal::NOT_WORKING},
        {State::FLOATER, Skill::FLOATER, Refusal::ALREADY},
        {State::FLOATER, Skill::CLIMBER, Refusal::NONE},
        {State::FLOATER, Skill::BASHER, Refusal::NOT_WORKING},
        {State::CLIMBER, Skill::CLIMBER, Refusal::ALREADY},
        {State::CLIMBER, Skill::FLOATER, Refusal::NONE},
        {State::CLIMBER, Skill::MINER, Refusal::NOT_WORKING},
        {State::BLOCKER, Skill::DIGGER, Refusal::NOT_WORKING},
        {State::BLOCKER, Skill::BLOCKER, Refusal::NOT_WORKING},
        {State::BLOCKER, Skill::BOMBER, Refusal::NONE},
        {State::BLOCKER, Skill::CLIMBER, Refusal::NONE},
        {State::BUILDER, Skill::BUILDER, Refusal::SAME_WORK},
        {State::BUILDER, Skill::BASHER, Refusal::NONE},
        {State::SHRUGGING, Skill::BUILDER, Refusal::NONE},
        {State::SHRUGGING, Skill::DIGGER, Refusal::NONE},
        {State::BASHER, Skill::BASHER, Refusal::SAME_WORK},
        {State::BASHER, Skill::MINER, Refusal::NONE},
        {State::MINER, Skill::MINER, Refusal::SAME_WORK},
        {State::MINER, Skill::BLOCKER, Refusal::NONE},
        {State::DIGGER, Skill::DIGGER, Refusal::SAME_WORK},
        {State::DIGGER, Skill::BUILDER, Refusal::NONE},
        {State::SPLATTING, Skill::BOMBER, Refusal::DYING},
        {State::SPLATTING, Skill::BUILDER, Refusal::DYING},
        {State::DROWNING, Skill::FLOATER, Refusal::DYING},
        {State::BURNING, Skill::CLIMBER, Refusal::DYING},
        {State::EXITING, Skill::BOMBER, Refusal::DYING},
        {State::EXITING, Skill::DIGGER, Refusal::DYING},
    };
    for (const Case& c : cases) {
        const LevelSim sim = mimble_in_state(c.state);
        const Refusal got = refusal_of_first(sim, c.skill);
        EXPECT_EQ(got, c.expected) << state_name(c.state) << " given " << skill_name(c.skill) << ": expected "
                                   << refusal_name(c.expected) << ", got " << refusal_name(got);
        // can_assign must give the same verdict as refusal(), so that a command is not accepted by
        // one and refused by the other.
        EXPECT_EQ(sim.can_assign(sim.mimbles()[0], c.skill), c.expected == Refusal::NONE)
            << state_name(c.state) << " given " << skill_name(c.skill);
    }
}

TEST(SkillRules, FloaterStaysRefusedAfterLanding) {
    LevelSim sim = mimble_in_state(State::FLOATER);
    ASSERT_TRUE(test::run_until_state(sim, 0, State::WALKER, 100));
    // The floater skill outlasts the fall: the mimble is a walker again and the reason is still
    // ALREADY.
    EXPECT_EQ(refusal_of_first(sim, Skill::FLOATER), Refusal::ALREADY);
}

TEST(SkillRules, SecondBombWhileOneTicksIsRefused) {
    LevelSim sim = mimble_in_state(State::WALKER);
    ASSERT_TRUE(sim.assign_skill(sim.mimbles()[0], Skill::BOMBER));
    // The bomb has not gone off yet, so the mimble is still there and the answer is ALREADY and
    // not GONE.
    EXPECT_EQ(refusal_of_first(sim, Skill::BOMBER), Refusal::ALREADY);
}

TEST(SkillRules, EmptyStockComesBeforeAnythingAboutTheMimble) {
    struct Case {
        const char* name;
        State state;
        Skill skill;
        int count;  // level stock of `skill`; MISSING leaves it out of the stock
    };
    // Lies apart from the real counts in the table, among them the -1 that tests a negative stock.
    constexpr int MISSING = -100;
    // The first three would be DYING, NOT_WORKING and SAME_WORK with a skill in stock, so NO_SKILL
    // shows that the stock is looked at first. In the third the stock of 1 is spent by the helper
    // when it makes the builder, which leaves 0.
    const Case cases[] = {
        {"splatting given a bomber with none left", State::SPLATTING, Skill::BOMBER, 0},
        {"blocker given a digger with none left", State::BLOCKER, Skill::DIGGER, 0},
        {"builder given the builder it took last", State::BUILDER, Skill::BUILDER, 1},
        {"walker given a skill with a negative stock", State::WALKER, Skill::CLIMBER, -1},
        {"walker given a skill missing from the stock", State::WALKER, Skill::MINER, MISSING},
    };
    for (const Case& c : cases) {
        SkillStock stock;
        // The other skills stay at 5, because the helper may need one of them to reach the state:
        // a blocker tested for digging still has to be made a blocker.
        for (Skill skill : SKILL_ORDER)
            if (skill != c.skill)
                stock.set(skill, 5);
            else if (c.count != MISSING)
                stock.set(skill, c.count);
        const LevelSim sim = mimble_in_state(c.state, stock);
        EXPECT_EQ(refusal_of_first(sim, c.skill), Refusal::NO_SKILL) << c.name;
    }
}

TEST(SkillRules, SkillValueOutsideTheEnumHasNoStock) {
    const LevelSim sim = mimble_in_state(State::WALKER);
    // No stock entry exists for such values, so they get an ordinary refusal and not an error. The
    // walker would accept a real skill, which rules out its state as the reason.
    for (int value : {8, -1, 100})
        EXPECT_EQ(refusal_of_first(sim, static_cast<Skill>(value)), Refusal::NO_SKILL) << "value " << value;
}

TEST(SkillRules, FinishedComesBeforeTheStock) {
    LevelFixture level;
    level.spec.mimble_count = 1;
    // At 17 ticks a second this is tick 51: late enough for the mimble to be out, and within the
    // limit of 100 below.
    level.spec.time_limit_seconds = 3;
    LevelSim sim = level.sim();
    test::run_until(
        sim, [](const LevelSim& s) { return s.finished(); }, 100);
    ASSERT_TRUE(sim.finished());
    // A removed mimble would be answered with GONE before the end of the level is considered, so
    // it has to be present still.
    ASSERT_FALSE(sim.mimbles().at(0).removed);
    EXPECT_EQ(refusal_of_first(sim, Skill::CLIMBER), Refusal::FINISHED);
}

// A mimble counts as present only if it is the very element at its id in this simulation's list.
// Equal contents are not enough.
TEST(SkillRules, GoneForNoMimbleARemovedOneOrOneThatIsNotInTheList) {
    LevelSim sim = mimble_in_state(State::WALKER);
    const LevelSim snap = sim.snapshot();
    const Mimble& live = sim.mimbles()[0];
    Mimble copy = live.duplicate_mimble();
    // The list holds one mimble, so id 1 is just past its end; like -1, it must be caught before
    // it is used as an index.
    Mimble far_id = live.duplicate_mimble();
    far_id.id = 1;
    Mimble negative_id = live.duplicate_mimble();
    negative_id.id = -1;
    struct Case {
        const char* name;
        const LevelSim* sim;
        const Mimble* mimble;
        Refusal expected;
    };
    // The snapshot has an equal mimble with the same id 0, yet each of the two simulations rejects
    // the other's.
    const Case cases[] = {
        {"the live mimble", &sim, &live, Refusal::NONE},
        {"no mimble", &sim, nullptr, Refusal::GONE},
        {"the snapshot's mimble in the live simulation", &sim, &snap.mimbles()[0], Refusal::GONE},
        {"the live mimble in the snapshot", &snap, &live, Refusal::GONE},
        {"a copy of the live mimble", &sim, &copy, Refusal::GONE},
        {"an id past the list", &sim, &far_id, Refusal::GONE},
        {"a negative id", &sim, &negative_id, Refusal::GONE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SkillRules::refusal(*c.sim, c.mimble, Skill::CLIMBER), c.expected) << c.name;
}

TEST(SkillRules, RemovedMimbleIsGoneEvenInAFinishedLevel) {
    // No floor and only 120 rows, so the mimble falls out and is removed, which also finishes the
    // level. Both reasons then apply, and GONE has to win over FINISHED.
    LevelFixture level(320, 120, false);
    level.spec.mimble_count = 1;
    level.spec.skills = full_stock();
    LevelSim sim = level.sim();
    test::run_until(
        sim, [](const LevelSim& s) { return s.finished(); }, 200);
    ASSERT_TRUE(sim.finished());
    ASSERT_TRUE(sim.mimbles().at(0).removed) << "fell out of the level";
    EXPECT_EQ(refusal_of_first(sim, Skill::CLIMBER), Refusal::GONE);
}

TEST(SkillRules, CrowdCountsPresentMimblesInTheSameColumn) {
    // Released 4 ticks apart from hatches 4 pixels apart, the two walk in step on the same cell
    // until a trap in column 60 takes the first.
    LevelFixture level;
    // The first mimble starts at column 10 and has walked to column 14 when the second appears
    // there four ticks later.
    level.spec.hatches = {{10, LevelFixture::FLOOR - 6}, {14, LevelFixture::FLOOR - 6}};
    level.spec.release_rate = 99;
    level.spec.mimble_count = 2;
    // Set one row above the floor, on the path of both. It removes only mimble 0, so the count
    // falls from 2 to 1.
    level.spec.traps = {{{60, LevelFixture::FLOOR - 1}, {60, LevelFixture::FLOOR - 1, 1, 1}, 1000}};
    LevelSim sim = level.sim();
    ASSERT_TRUE(test::run_until_state(sim, 1, State::WALKER, 100));
    // Aims at the middle of the pixel column, five rows above the mimble's own row, to stay clear
    // of the edges of its pick box.
    const auto pointer_at = [](const Mimble& m) { return RealPoint{m.x + 0.5, m.y - 5.0}; };
    ASSERT_EQ(sim.mimbles()[0].x, sim.mimbles()[1].x);
    EXPECT_EQ(SkillRules::crowd_at(sim, pointer_at(sim.mimbles()[1])), 2);
    ASSERT_TRUE(test::run_until(
        sim, [](const LevelSim& s) { return s.mimbles()[0].removed; }, 200));
    EXPECT_EQ(SkillRules::crowd_at(sim, pointer_at(sim.mimbles()[1])), 1)
        << "the removed one no longer counts";
    // Ten columns to the side is outside the box of the remaining mimble.
    EXPECT_EQ(SkillRules::crowd_at(sim, {pointer_at(sim.mimbles()[1]).x + 10.0, 75.0}), 0);
}

TEST(SkillRules, CrowdLeavesOutDyingMimblesThatPickingStillFinds) {
    LevelSim sim = mimble_in_state(State::DROWNING);
    const Mimble& m = sim.mimbles()[0];
    // Fixed once, so the same point can be asked again after the mimble is gone.
    const RealPoint at{m.x + 0.5, m.y - 5.0};
    // A drowning mimble can take no skill and so does not count in the crowd, but the pointer
    // still finds it until it is removed.
    EXPECT_EQ(SkillRules::crowd_at(sim, at), 0);
    EXPECT_TRUE(SkillRules::pick_box_holds(m, at));
    EXPECT_EQ(sim.find_mimble_at(at), &sim.mimbles()[0]);
    ASSERT_TRUE(test::run_until(
        sim, [](const LevelSim& s) { return s.mimbles()[0].removed; }, 100));
    EXPECT_EQ(sim.find_mimble_at(at), nullptr);
}

}  // namespace
}  // namespace foldwick
