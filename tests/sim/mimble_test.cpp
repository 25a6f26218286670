/*
 * Pins down the plain data that the simulation builds on: the starting values of a mimble and a
 * level, the numbers behind the state and skill enums, the order of the lists made from them, and
 * how a skill stock counts. Expected values are written out as literals, so changing a default or
 * an enum number fails here. The enum tests walk case tables and compare each row with the shared
 * lists, while the copy tests change one object and then look at the other.
 */
#include "sim/mimble.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "sim/level_spec.h"
#include "sim/sim_const.h"
#include "sim/skill_stock.h"

namespace foldwick {
namespace {

TEST(Mimble, StartsAsFallerFacingRightWithNoBomb) {
    const Mimble m;
    EXPECT_EQ(m.id, 0);
    EXPECT_EQ(m.x, 0);
    EXPECT_EQ(m.y, 0);
    EXPECT_EQ(m.prev_x, 0);
    EXPECT_EQ(m.prev_y, 0);
    EXPECT_EQ(m.dir, 1);
    EXPECT_EQ(m.state, State::FALLER);
    EXPECT_EQ(m.state_ticks, 0);
    EXPECT_EQ(m.fall_distance, 0);
    EXPECT_EQ(m.bricks_left, 0);
    EXPECT_FALSE(m.can_climb);
    EXPECT_FALSE(m.has_floater);
    // -1 stands for no bomb; an assigned bomb starts at 85 ticks and counts down from there.
    EXPECT_EQ(m.bomb_ticks, -1);
    EXPECT_FALSE(m.removed);
    EXPECT_FALSE(m.saved);
}

// Gives every field a value other than its default, so a field that a copy leaves out shows up as
// a difference. Each call builds a new object, which lets the tests use it as an untouched
// reference.
Mimble busy_mimble() {
    Mimble m;
    m.id = 7;
    m.x = 120;
    m.y = 64;
    m.prev_x = 119;
    m.prev_y = 61;
    m.dir = -1;
    m.state = State::BUILDER;
    m.state_ticks = 33;
    m.fall_distance = 12;
    m.bricks_left = 5;
    m.can_climb = true;
    m.has_floater = true;
    m.bomb_ticks = 40;
    m.removed = true;
    m.saved = true;
    return m;
}

TEST(Mimble, DuplicateCopiesEveryFieldAndStaysIndependent) {
    Mimble source = busy_mimble();
    Mimble copy = source.duplicate_mimble();
    EXPECT_EQ(copy, busy_mimble());

    copy.x += 3;
    copy.y -= 2;
    copy.state = State::WALKER;
    copy.bomb_ticks = -1;
    // The edits above went to the copy, so the source must still equal a newly built reference.
    EXPECT_EQ(source, busy_mimble());

    // Independence is checked in the other direction too: the copy keeps the -1 it was made with.
    source.dir = 1;
    EXPECT_EQ(copy.dir, -1);
}

struct StateCase {
    State state;
    int value;
    // True when the state is expected in WORKING_STATES.
    bool working;
};

TEST(StateEnum, ValuesAreFixedAndOnlyWorkingStatesTakeWorkSkills) {
    const StateCase cases[] = {
        {State::FALLER, 0, false},    {State::WALKER, 1, true},    {State::SPLATTING, 2, false},
        {State::EXITING, 3, false},   {State::BLOCKER, 4, false},  {State::BUILDER, 5, true},
        {State::SHRUGGING, 6, true},  {State::BASHER, 7, true},    {State::DIGGER, 8, true},
        {State::CLIMBER, 9, false},   {State::FLOATER, 10, false}, {State::MINER, 11, true},
        {State::DROWNING, 12, false}, {State::BURNING, 13, false},
    };
    // Ties the table to the enum: a new state that raises STATE_COUNT fails here until it gets a
    // row.
    ASSERT_EQ(std::size(cases), static_cast<std::size_t>(STATE_COUNT));
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(c.state), c.value);
        const bool listed =
            std::find(WORKING_STATES.begin(), WORKING_STATES.end(), c.state) != WORKING_STATES.end();
        EXPECT_EQ(listed, c.working) << "state " << c.value;
    }
    // The comparison goes element by element, so order counts as well as membership. The order is
    // not numeric: SHRUGGING (6) comes before BUILDER (5).
    const std::array<State, 6> expected_order = {State::WALKER, State::SHRUGGING, State::BUILDER,
                                                 State::BASHER, State::DIGGER,    State::MINER};
    EXPECT_EQ(WORKING_STATES, expected_order);
}

struct SkillCase {
    Skill skill;
    int value;
    std::string_view name;
};

TEST(SkillEnum, ValuesOrderAndCzechNamesAreFixed) {
    const SkillCase cases[] = {
        {Skill::CLIMBER, 0, "Lezec"},  {Skill::FLOATER, 1, "Padák"},    {Skill::BOMBER, 2, "Bombič"},
        {Skill::BLOCKER, 3, "Blokař"}, {Skill::BUILDER, 4, "Stavitel"}, {Skill::BASHER, 5, "Razič"},
        {Skill::MINER, 6, "Horník"},   {Skill::DIGGER, 7, "Kopáč"},
    };
    ASSERT_EQ(SKILL_ORDER.size(), std::size(cases));
    // The rows run in enum order, so the index i, the enum number and the place in SKILL_ORDER
    // must all agree. MINER, for example, is 6 in all three.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const SkillCase& c = cases[i];
        EXPECT_EQ(static_cast<int>(c.skill), c.value) << "skill " << c.name;
        EXPECT_EQ(SKILL_ORDER[i], c.skill) << "position " << i;
        // The names hold accented letters and are compared byte by byte, so this table and
        // SKILL_NAMES need the same text encoding.
        EXPECT_EQ(SKILL_NAMES[c.value], c.name) << "skill " << c.value;
        EXPECT_EQ(skill_name(c.skill), c.name) << "skill " << c.value;
        EXPECT_TRUE(is_skill_value(c.value)) << "skill " << c.value;
    }
}

TEST(SkillEnum, ValuesOutsideTheEnumAreNoSkills) {
    // -1 and 8 are the nearest values on either side of the valid range 0 to 7.
    for (const int value : {-1, 8, 100}) {
        EXPECT_FALSE(is_skill_value(value)) << "value " << value;
        EXPECT_EQ(skill_name(static_cast<Skill>(value)), "") << "value " << value;
    }
}

TEST(SkillStock, UnsetSkillsCountZero) {
    const SkillStock stock;
    for (const Skill skill : SKILL_ORDER)
        EXPECT_EQ(stock.count(skill), 0) << "skill " << static_cast<int>(skill);
    EXPECT_TRUE(stock.entries().empty());
    EXPECT_EQ(stock.total(), 0);
}

TEST(SkillStock, KeepsTheOrderInWhichSkillsWereFirstSet) {
    SkillStock stock{{Skill::DIGGER, 2}, {Skill::CLIMBER, 5}};
    // Setting a skill to 0 still creates an entry, which takes third place in the list below.
    stock.set(Skill::BUILDER, 0);
    stock.set(Skill::DIGGER, 9);  // an update keeps its place
    stock.set(Skill::BOMBER, 1);

    const std::vector<SkillStock::Entry> expected = {
        {Skill::DIGGER, 9}, {Skill::CLIMBER, 5}, {Skill::BUILDER, 0}, {Skill::BOMBER, 1}};
    EXPECT_EQ(stock.entries(), expected);
    EXPECT_EQ(stock.count(Skill::DIGGER), 9);
    EXPECT_EQ(stock.count(Skill::BUILDER), 0);
    // MINER was never set, yet counts 0 just like BUILDER, which was set to 0. Only entries()
    // tells the two apart.
    EXPECT_EQ(stock.count(Skill::MINER), 0);
    // 9 + 5 + 0 + 1; the first DIGGER value, 2, was replaced and not added to.
    EXPECT_EQ(stock.total(), 15);
}

TEST(SkillStock, CopiesAreIndependent) {
    const SkillStock original{{Skill::BASHER, 3}};
    SkillStock copy = original;
    copy.set(Skill::BASHER, 2);
    EXPECT_EQ(original.count(Skill::BASHER), 3);
    EXPECT_NE(copy, original);
}

TEST(LevelSpec, DefaultsDescribeAPlainLevel) {
    const LevelSpec level;
    EXPECT_EQ(level.title, "");
    EXPECT_EQ(level.width, 640);
    EXPECT_EQ(level.height, 200);
    EXPECT_EQ(level.mimble_count, 20);
    EXPECT_EQ(level.save_required, 10);
    EXPECT_EQ(level.release_rate, 50);
    EXPECT_EQ(level.time_limit_seconds, 300);
    EXPECT_EQ(level.skills.total(), 0);
    EXPECT_TRUE(level.hatches.empty());
    EXPECT_TRUE(level.exits.empty());
    EXPECT_TRUE(level.traps.empty());
}

TEST(SimConst, DerivedValues) {
    EXPECT_EQ(SimConst::BOMB_TICKS, 5 * SimConst::TICKS_PER_SECOND);
    // Together with the line above this fixes the clock at 17 ticks a second, since 85 / 5 = 17.
    EXPECT_EQ(SimConst::BOMB_TICKS, 85);
    // The half width counts the columns on each side of the middle one: 4 + 1 + 4 = 9.
    EXPECT_EQ(2 * SimConst::DIGGER_HALF_WIDTH + 1, 9);
    // Strictly less, so that the phase names a tick inside the span of one brick.
    EXPECT_LT(SimConst::BUILDER_BRICK_PHASE, SimConst::BUILDER_TICKS_PER_BRICK);
    // The default rate has to lie within the allowed range, or a plain level would start with a
    // clamped rate.
    EXPECT_LE(SimConst::MIN_RELEASE_RATE, LevelSpec{}.release_rate);
    EXPECT_GE(SimConst::MAX_RELEASE_RATE, LevelSpec{}.release_rate);
}

}  // namespace
}  // namespace foldwick
