/*
 * Builds rounded rectangles as indexed triangles. A ring of outline points comes first; fills and
 * bands then append its vertices and indices to two shared lists, and drawing hands both lists to
 * the canvas in one call. Indices are absolute positions in the vertex list, so shapes can be
 * added in any mix, and later ones follow earlier ones in the batch.
 */
#include "platform/ui/rounded_rect_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/gfx/canvas.h"

namespace foldwick::ui {

std::vector<Vec2> RoundedRectMesh::outline(FloatRect rect, float radius, int segments) {
    // A 40 by 10 rectangle asked for radius 8 gets 5, where the corner centres on the short sides
    // meet.
    const float held = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
    const int steps = std::max(segments, 1);
    // Corner centres clockwise from the top-left, with the angle each corner's arc starts at.
    const Vec2 centres[] = {{rect.x + held, rect.y + held},
                            {rect.x + rect.w - held, rect.y + held},
                            {rect.x + rect.w - held, rect.y + rect.h - held},
                            {rect.x + held, rect.y + rect.h - held}};
    std::vector<Vec2> points;
    // Both ends of every arc are included, so 4 segments give 20 points. A radius of 0 keeps that
    // count with coinciding points, which lets a square outline still pair with a rounded one.
    points.reserve(static_cast<std::size_t>(4 * (steps + 1)));
    for (int corner = 0; corner < 4; ++corner) {
        // The arcs start at pi, 1.5 pi, 2 pi and 2.5 pi. With y growing downwards, a growing angle
        // runs clockwise: the first arc goes from the left edge to the top edge.
        const float start = std::numbers::pi_v<float> * (1.0f + 0.5f * static_cast<float>(corner));
        for (int step = 0; step <= steps; ++step) {
            const float angle = start + std::numbers::pi_v<float> * 0.5f * static_cast<float>(step) /
                                            static_cast<float>(steps);
            points.push_back(centres[corner] + Vec2{std::cos(angle), std::sin(angle)} * held);
        }
    }
    return points;
}

std::uint32_t RoundedRectMesh::add_point(Vec2 point, std::uint32_t colour) {
    _vertices.push_back({point.x, point.y, 0.0f, 0.0f, colour});
    return static_cast<std::uint32_t>(_vertices.size() - 1);
}

void RoundedRectMesh::add_fill(const std::vector<Vec2>& outline, Colour colour) {
    if (outline.size() < 3 || colour.a <= 0.0f) return;
    const std::uint32_t packed = colour.packed();
    const std::uint32_t first = add_point(outline[0], packed);
    for (std::size_t index = 1; index < outline.size(); ++index) add_point(outline[index], packed);
    // A fan around the first point, which covers the shape only when it is convex; 20 points give
    // 18 triangles.
    for (std::uint32_t index = 1; index + 1 < outline.size(); ++index) {
        _indices.insert(_indices.end(), {first, first + index, first + index + 1});
    }
}

void RoundedRectMesh::add_band(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner,
                               Colour outer_colour, Colour inner_colour) {
    if (outer.size() != inner.size() || outer.empty() || (outer_colour.a <= 0.0f && inner_colour.a <= 0.0f))
        return;
    const std::uint32_t outer_packed = outer_colour.packed();
    const std::uint32_t inner_packed = inner_colour.packed();
    const auto count = static_cast<std::uint32_t>(outer.size());
    const auto first = static_cast<std::uint32_t>(_vertices.size());
    for (std::uint32_t index = 0; index < count; ++index) {
        add_point(outer[index], outer_packed);
        add_point(inner[index], inner_packed);
    }
    for (std::uint32_t index = 0; index < count; ++index) {
        const std::uint32_t next = (index + 1) % count;
        // Outer points sit at even offsets and inner ones at odd offsets. With first 0 and index
        // 1, the quad is 2, 3, 4, 5; the modulo above joins the last pair back to the first.
        const std::uint32_t a = first + index * 2, b = a + 1, c = first + next * 2, d = c + 1;
        _indices.insert(_indices.end(), {a, c, b, b, c, d});
    }
}

void RoundedRectMesh::draw(Canvas& canvas) const {
    if (!is_empty()) canvas.draw_triangles(_vertices, _indices);
}

}  // namespace foldwick::ui
