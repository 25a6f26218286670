#include "platform/gfx/stroke_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/polygon_triangulator.h"

namespace foldwick {

namespace {

// Sharper corners get a bevel-like short mitre instead of a spike.
constexpr float MITER_LIMIT = 4.0f;

Vec2 unit(Vec2 direction) {
    const float length = direction.length();
    return length > 0 ? direction * (1.0f / length) : Vec2{};
}

// The offset of a join's edge at unit distance from the centre line, between two segment normals.
Vec2 miter(Vec2 normal_before, Vec2 normal_after) {
    const Vec2 sum = normal_before + normal_after;
    const float length = sum.length();
    if (length < 1e-4f) return normal_before;
    const Vec2 direction = sum * (1.0f / length);
    return direction * std::min(1.0f / direction.dot(normal_after), MITER_LIMIT);
}

// The points without repeats (and without a closing copy of the first when closed).
std::vector<Vec2> distinct(std::span<const Vec2> points, bool closed) {
    std::vector<Vec2> result;
    result.reserve(points.size());
    for (const Vec2& point : points) {
        if (result.empty() || (point - result.back()).length() > 1e-5f) result.push_back(point);
    }
    while (closed && result.size() > 1 && (result.front() - result.back()).length() <= 1e-5f)
        result.pop_back();
    return result;
}

// The join offsets at each point of a path.
std::vector<Vec2> joins(const std::vector<Vec2>& path, bool closed) {
    const std::size_t count = path.size();
    std::vector<Vec2> normals(count);
    for (std::size_t at = 0; at < count; ++at) {
        normals[at] = unit(path[(at + 1) % count] - path[at]).perpendicular();
    }
    std::vector<Vec2> result(count);
    for (std::size_t at = 0; at < count; ++at) {
        const bool is_first = at == 0 && !closed;
        const bool is_last = at == count - 1 && !closed;
        if (is_first)
            result[at] = normals[0];
        else if (is_last)
            result[at] = normals[count - 2];
        else
            result[at] = miter(normals[(at + count - 1) % count], normals[at]);
    }
    return result;
}

void add_quad(StrokeBuilder::Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// Joins consecutive rows of `columns` vertices each with quads.
void add_bands(StrokeBuilder::Mesh& mesh, std::uint32_t first, std::size_t rows, std::uint32_t columns,
               bool closed) {
    const std::size_t segments = closed ? rows : rows - 1;
    for (std::size_t row = 0; row < segments; ++row) {
        const std::uint32_t here = first + static_cast<std::uint32_t>(row) * columns;
        const std::uint32_t next = first + static_cast<std::uint32_t>((row + 1) % rows) * columns;
        for (std::uint32_t column = 0; column + 1 < columns; ++column) {
            add_quad(mesh, here + column, here + column + 1, next + column + 1, next + column);
        }
    }
}

}  // namespace

void StrokeBuilder::Mesh::clear() {
    points.clear();
    coverage.clear();
    indices.clear();
}

void StrokeBuilder::add_stroke(std::span<const Vec2> points, bool closed, float width, float feather,
                               Mesh& mesh) {
    const std::vector<Vec2> path = distinct(points, closed);
    if (path.size() < 2 || width <= 0 || feather <= 0) return;
    const bool is_closed = closed && path.size() > 2;
    // A core at full colour and a fringe fading out on each side; thinner than the fringe, the line fades
    // instead, so that its coverage still adds up to its width.
    const float core = std::max(width * 0.5f - feather * 0.5f, 0.0f);
    const float outer = core + feather;
    const float strength = std::min(width / feather, 1.0f);
    const std::vector<Vec2> offsets = joins(path, is_closed);
    const auto first = static_cast<std::uint32_t>(mesh.points.size());
    for (std::size_t at = 0; at < path.size(); ++at) {
        for (const float side : {outer, core, -core, -outer})
            mesh.points.push_back(path[at] + offsets[at] * side);
        mesh.coverage.insert(mesh.coverage.end(), {0.0f, strength, strength, 0.0f});
    }
    add_bands(mesh, first, path.size(), 4, is_closed);
}

void StrokeBuilder::add_rim(std::span<const Vec2> outline, float feather, Mesh& mesh) {
    const std::vector<Vec2> path = distinct(outline, true);
    if (path.size() < 3 || feather <= 0) return;
    // The join offsets all point to one side of the path; which side is outward depends on the winding.
    const float outward = PolygonTriangulator::doubled_area(path) > 0 ? -feather : feather;
    const std::vector<Vec2> offsets = joins(path, true);
    const auto first = static_cast<std::uint32_t>(mesh.points.size());
    for (std::size_t at = 0; at < path.size(); ++at) {
        mesh.points.insert(mesh.points.end(), {path[at], path[at] + offsets[at] * outward});
        mesh.coverage.insert(mesh.coverage.end(), {1.0f, 0.0f});
    }
    add_bands(mesh, first, path.size(), 2, true);
}

}  // namespace foldwick
