#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx/vec2.h"

namespace foldwick {

// Splits simple polygons into triangles.
class PolygonTriangulator {
public:
    // Appends index triples (into `points`) covering the polygon, convex or concave, wound either way;
    // nothing under 3 points. Self-crossing input still gives triangles, though not an exact cover.
    static void triangulate(std::span<const Vec2> points, std::vector<std::uint32_t>& indices);
    // True when every corner turns the same way (collinear corners allowed).
    static bool is_convex(std::span<const Vec2> points);
    // Twice the signed area: positive when the points run clockwise on a y-down canvas.
    static float doubled_area(std::span<const Vec2> points);
};

}  // namespace foldwick
