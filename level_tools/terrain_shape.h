#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "level_tools/level_colour.h"
#include "sim/geometry.h"
#include "sim/terrain_mask.h"

namespace foldwick {

// A polygon that paints terrain of one kind. Its points are in the node's own
// coordinates; `offset` is added to every point before the node's transform.
struct TerrainShape {
    std::vector<FloatPoint> polygon;
    FloatPoint offset;
    TerrainMask::Kind kind = TerrainMask::Kind::DIRT;
    // Shapes show in the editor; the loader hides them once the mask is built.
    bool visible = true;

    // The editor's fill colour for a kind.
    static LevelColour fill_colour(TerrainMask::Kind kind);
    // The kind's name as level files store it, such as "DIRT".
    static std::string_view kind_name(TerrainMask::Kind kind);
    // The kind with that stored name, if any.
    static std::optional<TerrainMask::Kind> kind_from_name(std::string_view name);

    bool operator==(const TerrainShape&) const = default;
};

}  // namespace foldwick
