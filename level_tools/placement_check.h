#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "level_tools/json_fields.h"
#include "level_tools/level_node.h"
#include "level_tools/transform_2d.h"
#include "sim/geometry.h"

namespace foldwick {

// Checks where the nodes of one level land once their transforms are applied,
// against the safety limits of LevelLimits: markers near the level and not too
// many of them, shape points finite as 32-bit reals, and the points and painted
// area of all shapes bounded. Fed the nodes in tree order; counts as it goes.
class PlacementCheck {
public:
    // A check for a level of that size, with nothing counted yet.
    explicit PlacementCheck(Point level_size = {}) : _level_size(level_size) {}

    // Checks and counts one node at `place`; false with the fault kept in `fields`.
    bool add(const LevelNode& node, const Transform2D& to_level, const std::string& place,
             JsonFields& fields);

private:
    bool add_marker(std::size_t kind, const char* type, const Transform2D& to_level, const std::string& place,
                    JsonFields& fields);
    bool add_shape(const TerrainShape& shape, const Transform2D& to_level, const std::string& place,
                   JsonFields& fields);
    // The cells of the level inside the bounding box of the points.
    std::int64_t covered_cells(const std::vector<RealPoint>& points) const;

    Point _level_size;
    // Hatches, exits and traps so far.
    std::array<int, 3> _markers{};
    int _points = 0;
    std::int64_t _painted_cells = 0;
};

}  // namespace foldwick
