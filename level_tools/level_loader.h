#pragma once

#include <functional>
#include <vector>

#include "level_tools/level_definition.h"
#include "level_tools/transform_2d.h"
#include "sim/geometry.h"
#include "sim/level_spec.h"
#include "sim/terrain_mask.h"

namespace foldwick {

// Turns a level tree into the simulation's inputs. Nodes are visited depth
// first in pre-order (each child, then its descendants); the root is not.
class LevelLoader {
public:
    // Called for each node with its transform relative to the level.
    using Visitor = std::function<void(const LevelNode& node, const Transform2D& to_level)>;

    // The level's description for a simulation.
    static LevelSpec build_spec(const LevelDefinition& level);
    // A new terrain painted from the level's shapes in tree order.
    static TerrainMask build_mask(const LevelDefinition& level);
    // Makes every TerrainShape in the tree invisible.
    static void hide_terrain_shapes(LevelDefinition& level);

    // Visits every node below the root in tree order.
    static void visit(const LevelDefinition& level, const Visitor& visitor);
    // A shape's points in the level, transform × (p + offset), in double precision.
    static std::vector<RealPoint> placed_polygon(const TerrainShape& shape, const Transform2D& to_level);
    // A marker's cell: the origin of its transform, rounded half away from zero.
    static Point marker_cell(const Transform2D& to_level);
};

}  // namespace foldwick
