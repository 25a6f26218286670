/*
 * Pins down how level data is turned into other forms: skill properties into a full stock,
 * solution integers into commands, markers into editor drawings, terrain kinds into names and
 * back. Each test builds its own values, and no level file is read.
 */
#include "level_tools/level_definition.h"

#include <vector>

#include <gtest/gtest.h>

namespace foldwick {
namespace {

TEST(LevelDefinitionTest, SkillCountsListEverySkillInOrderWithZeros) {
    LevelDefinition level;
    level.properties.floaters = 2;
    level.properties.builders = 5;
    level.properties.diggers = 9;
    const SkillStock expected = {{Skill::CLIMBER, 0}, {Skill::FLOATER, 2}, {Skill::BOMBER, 0},
                                 {Skill::BLOCKER, 0}, {Skill::BUILDER, 5}, {Skill::BASHER, 0},
                                 {Skill::MINER, 0},   {Skill::DIGGER, 9}};
    EXPECT_EQ(level.skill_counts(), expected);
}

// Each group of four is tick, kind, target and value. The ten integers of the third case give two
// commands, and the 99 and 2 left over are dropped; three integers give none.
TEST(LevelDefinitionTest, SolutionBecomesOneCommandPerCompleteGroupOfFour) {
    const struct {
        std::vector<std::int32_t> solution;
        std::vector<CommandRecord> commands;
    } cases[] = {
        {{}, {}},
        {{5, 0, 1}, {}},
        {{10, 0, 3, 4, 20, 1, -1, 70, 99, 2}, {{10, 0, 3, 4}, {20, 1, -1, 70}}},
        {{0, 2, -1, 0}, {{0, 2, -1, 0}}},
    };
    for (const auto& c : cases) {
        LevelDefinition level;
        level.properties.solution = c.solution;
        EXPECT_EQ(level.solution_commands(), c.commands) << "case of " << c.solution.size() << " integers";
    }
}

// Width and height are raised separately: {0, 3} becomes {1, 3}, while {-7, -1} becomes {1, 1}.
TEST(LevelDefinitionTest, TrapTriggerSizeIsRaisedToAtLeastOne) {
    const struct {
        Point set;
        Point kept;
    } cases[] = {{{5, 4}, {5, 4}}, {{0, 3}, {1, 3}}, {{-7, -1}, {1, 1}}};
    for (const auto& c : cases) {
        MimbleTrap trap;
        trap.set_trigger_size(c.set);
        EXPECT_EQ(trap.trigger_size(), c.kept) << "case (" << c.set.x << ", " << c.set.y << ")";
    }
    const MimbleTrap fresh;
    EXPECT_EQ(fresh.trigger_size(), (Point{10, 10}));
    EXPECT_EQ(fresh.rearm_ticks, SimConst::TRAP_REARM_TICKS);
}

TEST(LevelDefinitionTest, DrawingsFollowTheMarkerGeometry) {
    MimbleTrap trap;
    trap.set_trigger_size({5, 4});
    ASSERT_EQ(trap.editor_drawing().boxes.size(), 1u);
    // The box is centred on the marker across and ends at its height: x starts at -(5 / 2) = -2 by
    // integer division, y at -4, the full height.
    EXPECT_EQ(trap.editor_drawing().boxes[0].box, (MarkerDrawing::Box{-2, -4, 5, 4}));

    LevelDefinition level;
    level.properties.size = {300, 150};
    ASSERT_EQ(level.editor_drawing().outlines.size(), 1u);
    EXPECT_EQ(level.editor_drawing().outlines[0].box, (MarkerDrawing::Box{0, 0, 300, 150}));
    EXPECT_EQ(level.editor_drawing().outlines[0].colour, (LevelColour{1, 1, 1, 0.7f}));

    EXPECT_EQ(MimbleHatch::drawing().boxes.size(), 3u);
    EXPECT_EQ(MimbleExit::drawing().circles.size(), 1u);
}

TEST(LevelDefinitionTest, KindNamesRoundTrip) {
    // The loop relies on the kinds being numbered without gaps from 0; one numbered after
    // ONE_WAY_RIGHT would not be tested.
    for (int value = 0; value <= static_cast<int>(TerrainMask::Kind::ONE_WAY_RIGHT); ++value) {
        const auto kind = static_cast<TerrainMask::Kind>(value);
        EXPECT_EQ(TerrainShape::kind_from_name(TerrainShape::kind_name(kind)), kind) << "kind " << value;
    }
    EXPECT_EQ(TerrainShape::kind_from_name("dirt"), std::nullopt);
    EXPECT_EQ(TerrainShape::fill_colour(TerrainMask::Kind::ERASE), (LevelColour{1.0f, 0.25f, 0.3f, 0.45f}));
}

}  // namespace
}  // namespace foldwick
