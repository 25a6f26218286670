#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx/canvas.h"
#include "platform/gfx/colour.h"
#include "platform/gfx/vec2.h"
#include "platform/gfx/vertex.h"

namespace foldwick {

// Filled convex polygons of one colour each, gathered and sent to the canvas in one call, so that many
// small shapes cost one draw and no state change each.
class FanMesh {
public:
    // Adds the polygon through `points` (convex, either winding) in `colour`.
    void add(std::span<const Vec2> points, Colour colour) {
        const auto first = static_cast<std::uint32_t>(_vertices.size());
        const std::uint32_t packed = colour.packed();
        for (const Vec2& point : points) _vertices.push_back({point.x, point.y, 0.0f, 0.0f, packed});
        for (std::uint32_t k = 1; k + 1 < points.size(); ++k)
            _indices.insert(_indices.end(), {first, first + k, first + k + 1});
    }
    // Draws what was added through the canvas' current transform and forgets it.
    void draw(Canvas& canvas) {
        if (!_indices.empty()) canvas.draw_triangles(_vertices, _indices);
        _vertices.clear();
        _indices.clear();
    }

private:
    std::vector<Vertex> _vertices;
    std::vector<std::uint32_t> _indices;
};

}  // namespace foldwick
