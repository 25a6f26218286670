/*
 * Builds small level trees in memory and checks what LevelLoader derives from them: a LevelSpec
 * with marker cells and counts, and a TerrainMask painted from the shapes. The helpers nest, from
 * a node with its children up to a level of 200 by 100, and the numbers are small enough to work
 * out most expected cells by hand.
 */
#include "level_tools/level_loader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace foldwick {
namespace {

using Kind = TerrainMask::Kind;

// Rotation and scale stay at their defaults. A test that needs them sets them on the returned
// node, before a parent's braced list of children copies it.
LevelNode make_node(NodePayload payload, RealPoint position = {}, std::vector<LevelNode> children = {}) {
    LevelNode node;
    node.payload = std::move(payload);
    node.position = position;
    node.children = std::move(children);
    return node;
}

LevelNode make_trap(Point trigger_size, int rearm_ticks, RealPoint position) {
    MimbleTrap trap;
    trap.set_trigger_size(trigger_size);
    trap.rearm_ticks = rearm_ticks;
    return make_node(trap, position);
}

LevelNode make_square(Kind kind, float left, float top, float side) {
    TerrainShape shape;
    shape.kind = kind;
    shape.polygon = {{left, top}, {left + side, top}, {left + side, top + side}, {left, top + side}};
    return make_node(shape);
}

LevelDefinition make_level(std::vector<LevelNode> children) {
    LevelDefinition level;
    level.properties.size = {200, 100};
    level.children = std::move(children);
    return level;
}

TEST(LevelLoaderTest, TrapRectangleStandsOnTheCellAndIsCentredOnItsColumn) {
    const LevelSpec spec = LevelLoader::build_spec(make_level({make_trap({5, 4}, 33, {100, 50})}));
    ASSERT_EQ(spec.traps.size(), 1u);
    // The left edge is 100 - 5 / 2 = 98, with the half rounded down, and the top is 50 - 4 = 46.
    // The rectangle covers columns 98 to 102 and rows 46 to 49, just above the trap's row.
    EXPECT_EQ(spec.traps[0], (TrapSpec{{100, 50}, {98, 46, 5, 4}, 33}));
}

TEST(LevelLoaderTest, MarkerCellsRoundHalvesAwayFromZero) {
    // 10.5 gives 11 and -2.5 gives -3, while -1.49 gives -1. Positions beyond the 32-bit range
    // stop at its ends; the lowest int is written as a difference because 2147483648 does not fit
    // an int.
    const struct {
        RealPoint position;
        Point cell;
    } cases[] = {
        {{10.5, 20.5}, {11, 21}},
        {{-0.5, 3.2}, {-1, 3}},
        {{-1.49, -2.5}, {-1, -3}},
        {{0.49, 7.0}, {0, 7}},
        {{3e12, -3e12}, {2147483647, -2147483647 - 1}},
    };
    for (const auto& c : cases) {
        const LevelSpec spec = LevelLoader::build_spec(make_level({make_node(MimbleExit{}, c.position)}));
        ASSERT_EQ(spec.exits.size(), 1u);
        EXPECT_EQ(spec.exits[0], c.cell) << "case (" << c.position.x << ", " << c.position.y << ")";
    }
}

TEST(LevelLoaderTest, GroupTransformsComposeDownTheTree) {
    LevelNode scaled = make_node(Group{}, {100, 0}, {make_node(MimbleHatch{}, {7, 3})});
    scaled.scale = {2, 2};
    LevelNode turned = make_node(Group{}, {50, 50}, {make_node(MimbleHatch{}, {10, 0})});
    turned.rotation = 90;
    // Takes a copy of turned, whose rotation is therefore set first. A node's position is added
    // after its scale: 60 * 3 + 10 = 190, where the other order would give (60 + 10) * 3 = 210.
    LevelNode outer = make_node(Group{}, {0, 10}, {turned});
    outer.scale = {1, 3};
    const LevelSpec spec = LevelLoader::build_spec(make_level({scaled, outer}));
    // (7, 3) * 2 + (100, 0); then (10, 0) turned a quarter to (0, 10), moved to (50, 60), stretched to y 180,
    // moved to 190.
    EXPECT_EQ(spec.hatches, (std::vector<Point>{{114, 6}, {50, 190}}));
}

TEST(LevelLoaderTest, FolderContributesNoTransform) {
    // The folder's position, rotation and scale would move the hatch far away if they counted. The
    // group above it still applies: (4, 5) + (10, 0) = (14, 5).
    LevelNode folder = make_node(Folder{}, {1000, 1000}, {make_node(MimbleHatch{}, {4, 5})});
    folder.rotation = 45;
    folder.scale = {3, 3};
    const LevelSpec spec = LevelLoader::build_spec(make_level({make_node(Group{}, {10, 0}, {folder})}));
    EXPECT_EQ(spec.hatches, (std::vector<Point>{{14, 5}}));
}

TEST(LevelLoaderTest, MarkersFollowDepthFirstPreOrder) {
    // The x values rise in the expected order: a node comes before its children, and these come
    // before the next sibling. The first hatch passes its position on to the hatch inside it, 1 +
    // 1 = 2.
    const LevelDefinition level = make_level({
        make_node(MimbleHatch{}, {1, 0}, {make_node(MimbleHatch{}, {1, 0})}),
        make_node(Folder{}, {}, {make_node(MimbleExit{}, {3, 0}), make_node(MimbleHatch{}, {3, 0})}),
        make_node(MimbleHatch{}, {4, 0}),
        make_node(MimbleExit{}, {5, 0}),
    });
    const LevelSpec spec = LevelLoader::build_spec(level);
    EXPECT_EQ(spec.hatches, (std::vector<Point>{{1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    EXPECT_EQ(spec.exits, (std::vector<Point>{{3, 0}, {5, 0}}));
}

TEST(LevelLoaderTest, SpecCopiesThePropertiesAsTheyAre) {
    LevelDefinition level = make_level({});
    LevelProperties& p = level.properties;
    p.title = "Zkouška";
    p.size = {321, 123};
    // build_spec neither checks nor clamps: saving 500 of 0 mimbles passes through, and so does
    // the time limit of -4 that LevelFile would refuse.
    p.mimble_count = 0;
    p.save_required = 500;
    p.release_rate = 150;
    p.time_limit_seconds = -4;
    p.bombers = 2;
    p.miners = 7;
    const LevelSpec spec = LevelLoader::build_spec(level);
    EXPECT_EQ(spec.title, "Zkouška");
    EXPECT_EQ(Point(spec.width, spec.height), (Point{321, 123}));
    EXPECT_EQ(spec.mimble_count, 0);
    EXPECT_EQ(spec.save_required, 500);
    EXPECT_EQ(spec.release_rate, 150);
    EXPECT_EQ(spec.time_limit_seconds, -4);
    EXPECT_EQ(spec.skills, level.skill_counts());
    EXPECT_TRUE(spec.hatches.empty() && spec.exits.empty() && spec.traps.empty());
}

TEST(LevelLoaderTest, LaterShapesOverwriteEarlierOnes) {
    const struct {
        std::string name;
        Kind first;
        Kind second;
        bool overlap_solid;
        TerrainMask::Special overlap_special;
    } cases[] = {
        {"dirt then water", Kind::DIRT, Kind::WATER, false, TerrainMask::Special::WATER},
        {"water then dirt", Kind::WATER, Kind::DIRT, true, TerrainMask::Special::NONE},
        {"steel then erase", Kind::STEEL, Kind::ERASE, false, TerrainMask::Special::NONE},
        {"lava then one-way", Kind::LAVA, Kind::ONE_WAY_RIGHT, true, TerrainMask::Special::ONE_WAY_RIGHT},
    };
    for (const auto& c : cases) {
        const TerrainMask mask = LevelLoader::build_mask(
            make_level({make_square(c.first, 0, 0, 10), make_square(c.second, 5, 5, 10)}));
        // (7, 7) lies in both squares, which span 0 to 10 and 5 to 15, while (2, 2) lies in the
        // first alone and must keep its water or lava, or have no special after dirt or steel.
        EXPECT_EQ(mask.is_solid(7, 7), c.overlap_solid) << "case " << c.name;
        EXPECT_EQ(mask.special_at(7, 7), c.overlap_special) << "case " << c.name;
        EXPECT_EQ(mask.special_at(2, 2) == TerrainMask::Special::NONE,
                  c.first == Kind::DIRT || c.first == Kind::STEEL)
            << "case " << c.name << ": the first shape outside the overlap";
    }
}

TEST(LevelLoaderTest, ShapesAreTransformedWithTheirOffset) {
    TerrainShape shape;
    shape.offset = {1, 0};
    shape.polygon = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    LevelNode group = make_node(Group{}, {50, 20}, {make_node(shape)});
    group.rotation = 90;
    group.scale = {2, 1};
    // (x + 1, y) stretched to x 2..10, turned to rows 2..10 of columns -2..0, moved by (50, 20).
    const TerrainMask mask = LevelLoader::build_mask(make_level({group}));
    // After the move the shape spans x 48 to 50 and y 22 to 30. The far edges are excluded, so
    // columns 48 and 49 and rows 22 to 29 are filled, and the empty probes sit just outside each
    // side.
    const struct {
        Point cell;
        bool solid;
    } cells[] = {{{48, 22}, true},  {{49, 29}, true},  {{50, 22}, false},
                 {{47, 25}, false}, {{48, 21}, false}, {{49, 30}, false}};
    for (const auto& c : cells) {
        EXPECT_EQ(mask.is_solid(c.cell.x, c.cell.y), c.solid)
            << "cell (" << c.cell.x << ", " << c.cell.y << ")";
    }
    // Painting one shape leaves the version at 1; MaskHasTheLevelSize finds 0 with none.
    EXPECT_EQ(mask.version(), 1);
}

TEST(LevelLoaderTest, MaskHasTheLevelSize) {
    const TerrainMask mask = LevelLoader::build_mask(make_level({}));
    EXPECT_EQ(Point(mask.width(), mask.height()), (Point{200, 100}));
    EXPECT_EQ(mask.version(), 0);
}

TEST(LevelLoaderTest, HideTerrainShapesReachesNestedShapes) {
    LevelDefinition level =
        make_level({make_square(Kind::DIRT, 0, 0, 4),
                    make_node(Folder{}, {}, {make_node(Group{}, {}, {make_square(Kind::LAVA, 0, 0, 4)})})});
    LevelLoader::hide_terrain_shapes(level);
    int visible = 0;
    // Counting the shapes as well guards against a walk that finds none, which would also leave
    // visible at 0.
    int shapes = 0;
    LevelLoader::visit(level, [&](const LevelNode& node, const Transform2D&) {
        if (const auto* shape = std::get_if<TerrainShape>(&node.payload)) {
            ++shapes;
            visible += shape->visible ? 1 : 0;
        }
    });
    EXPECT_EQ(shapes, 2);
    EXPECT_EQ(visible, 0);
}

}  // namespace
}  // namespace foldwick
