#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/colour.h"
#include "platform/gfx/float_rect.h"
#include "platform/gfx/vec2.h"
#include "platform/gfx/vertex.h"

namespace foldwick {
class Canvas;
}

namespace foldwick::ui {

// Triangles for rectangles with rounded corners: filled shapes and bands between
// two outlines with a colour at each side (borders, soft shadows, smoothed edges).
// Outlines made with the same number of corner segments match point for point.
class RoundedRectMesh {
public:
    // The outline of `rect` with corners of `radius` (held to half the shorter side),
    // clockwise from the top-left corner, `segments` steps per corner.
    static std::vector<Vec2> outline(FloatRect rect, float radius, int segments);

    // Fills a convex outline with `colour`.
    void add_fill(const std::vector<Vec2>& outline, Colour colour);
    // Fills the band between two matching outlines, shading from `outer_colour` to `inner_colour`.
    void add_band(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, Colour outer_colour,
                  Colour inner_colour);
    // Draws what was added as one batch of triangles.
    void draw(Canvas& canvas) const;
    // True when nothing was added.
    bool is_empty() const { return _indices.empty(); }

private:
    std::uint32_t add_point(Vec2 point, std::uint32_t colour);

    std::vector<Vertex> _vertices;
    std::vector<std::uint32_t> _indices;
};

}  // namespace foldwick::ui
