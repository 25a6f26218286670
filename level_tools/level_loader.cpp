/*
 * Flattens a level tree into a LevelSpec and a TerrainMask. Both builders walk the tree through
 * visit and pick out the payloads they need. The walk order fixes the order of hatches, exits,
 * traps and painted shapes, so reordering nodes can change the result. PlacementCheck also uses
 * marker_cell and placed_polygon, so its limits are tested on the same coordinates that are built
 * here.
 */
#include "level_tools/level_loader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace foldwick {

namespace {

void visit_nodes(const std::vector<LevelNode>& nodes, const Transform2D& parent,
                 const LevelLoader::Visitor& visitor) {
    for (const LevelNode& node : nodes) {
        // The parent goes on the left, so a child's own transform applies before its ancestors'. A
        // Folder contributes identity, which leaves its children placed as if they hung from the
        // node above it.
        const Transform2D to_level = parent * node.local_transform();
        visitor(node, to_level);
        visit_nodes(node.children, to_level, visitor);
    }
}

void hide_shapes(std::vector<LevelNode>& nodes) {
    for (LevelNode& node : nodes) {
        if (auto* shape = std::get_if<TerrainShape>(&node.payload)) shape->visible = false;
        hide_shapes(node.children);
    }
}

// Rounds half away from zero; markers far outside any level saturate.
int round_to_cell(double value) {
    const double rounded = std::round(value);
    // The negated test also catches NaN, which compares false with everything and must not reach
    // the cast. Within the range, 2.5 becomes 3 and -2.5 becomes -3.
    if (!(rounded > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (rounded >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

std::vector<FloatPoint> level_polygon(const TerrainShape& shape, const Transform2D& to_level) {
    std::vector<FloatPoint> points;
    points.reserve(shape.polygon.size());
    for (const RealPoint& p : LevelLoader::placed_polygon(shape, to_level)) {
        points.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    }
    return points;
}

}  // namespace

void LevelLoader::visit(const LevelDefinition& level, const Visitor& visitor) {
    visit_nodes(level.children, Transform2D(), visitor);
}

std::vector<RealPoint> LevelLoader::placed_polygon(const TerrainShape& shape, const Transform2D& to_level) {
    std::vector<RealPoint> points;
    points.reserve(shape.polygon.size());
    for (const FloatPoint& p : shape.polygon) {
        // The offset is added before the transform, so it turns and scales with the shape: x 10
        // with offset 5 under scale 2 lands at 30, not 25.
        points.push_back(to_level.apply(
            {static_cast<double>(p.x) + shape.offset.x, static_cast<double>(p.y) + shape.offset.y}));
    }
    return points;
}

Point LevelLoader::marker_cell(const Transform2D& to_level) {
    const RealPoint origin = to_level.origin();
    return {round_to_cell(origin.x), round_to_cell(origin.y)};
}

LevelSpec LevelLoader::build_spec(const LevelDefinition& level) {
    const LevelProperties& properties = level.properties;
    LevelSpec spec;
    spec.title = properties.title;
    spec.width = properties.size.x;
    spec.height = properties.size.y;
    spec.mimble_count = properties.mimble_count;
    spec.save_required = properties.save_required;
    spec.release_rate = properties.release_rate;
    spec.time_limit_seconds = properties.time_limit_seconds;
    spec.skills = level.skill_counts();
    visit(level, [&spec](const LevelNode& node, const Transform2D& to_level) {
        if (std::holds_alternative<MimbleHatch>(node.payload)) {
            spec.hatches.push_back(marker_cell(to_level));
        } else if (std::holds_alternative<MimbleExit>(node.payload)) {
            spec.exits.push_back(marker_cell(to_level));
        } else if (const auto* trap = std::get_if<MimbleTrap>(&node.payload)) {
            const Point cell = marker_cell(to_level);
            // The rectangle is built from the rounded cell alone, so the trap's rotation and scale
            // do not change its size.
            spec.traps.push_back({cell, trap->trigger_rect(cell), trap->rearm_ticks});
        }
    });
    return spec;
}

TerrainMask LevelLoader::build_mask(const LevelDefinition& level) {
    TerrainMask mask(level.properties.size.x, level.properties.size.y);
    visit(level, [&mask](const LevelNode& node, const Transform2D& to_level) {
        if (const auto* shape = std::get_if<TerrainShape>(&node.payload)) {
            // The shape's visible flag is not consulted, so shapes hidden by hide_terrain_shapes
            // are still painted.
            mask.paint_polygon(level_polygon(*shape, to_level), shape->kind);
        }
    });
    return mask;
}

void LevelLoader::hide_terrain_shapes(LevelDefinition& level) { hide_shapes(level.children); }

}  // namespace foldwick
