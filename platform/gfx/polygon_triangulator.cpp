/*
 * Triangulates a polygon by ear clipping: it keeps a ring of the corners still left, cuts one off
 * as a triangle, and repeats until three remain. The sign of the polygon's area is passed to the
 * corner tests, so either winding works with the same comparisons. Ring entries are indices into
 * the caller's points, which are never copied or moved.
 */
#include "platform/gfx/polygon_triangulator.h"

namespace foldwick {

namespace {

// How a corner turns, in the polygon's own sense: above zero is convex, below reflex.
float turn(Vec2 before, Vec2 corner, Vec2 after, float orientation) {
    // The cross product of the incoming and outgoing edges; an orientation of -1 flips its sign
    // for polygons wound the other way.
    return (corner - before).cross(after - corner) * orientation;
}

// Points on an edge count as inside, since a turn of zero passes. The triangle must be wound in
// the sense that orientation gives.
bool is_inside_triangle(Vec2 point, Vec2 a, Vec2 b, Vec2 c, float orientation) {
    return turn(a, b, point, orientation) >= 0 && turn(b, c, point, orientation) >= 0 &&
           turn(c, a, point, orientation) >= 0;
}

// An ear: a convex corner whose triangle holds no other remaining corner.
bool is_ear(std::span<const Vec2> points, const std::vector<std::uint32_t>& ring, std::size_t at,
            float orientation) {
    const std::size_t count = ring.size();
    // Adding count before subtracting keeps the unsigned index from wrapping below zero: corner 0
    // of 5 gets neighbour 4.
    const Vec2 a = points[ring[(at + count - 1) % count]];
    const Vec2 b = points[ring[at]];
    const Vec2 c = points[ring[(at + 1) % count]];
    if (turn(a, b, c, orientation) <= 0) return false;
    for (std::size_t other = 0; other < count; ++other) {
        if (other == at || other == (at + 1) % count || other == (at + count - 1) % count) continue;
        const Vec2 point = points[ring[other]];
        // A corner may repeat a position, as where an outline touches itself. It would test as
        // inside, so without this skip it would block the ear.
        if (point == a || point == b || point == c) continue;
        if (is_inside_triangle(point, a, b, c, orientation)) return false;
    }
    return true;
}

// The corner to cut next: an ear, else a corner on a straight run, else (the input crosses itself) any.
// Searching on from the last cut finds the next ear at once on most outlines.
std::size_t next_cut(std::span<const Vec2> points, const std::vector<std::uint32_t>& ring, std::size_t start,
                     float orientation) {
    const std::size_t count = ring.size();
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t at = (start + step) % count;
        if (is_ear(points, ring, at, orientation)) return at;
    }
    for (std::size_t at = 0; at < count; ++at) {
        const float corner = turn(points[ring[(at + count - 1) % count]], points[ring[at]],
                                  points[ring[(at + 1) % count]], orientation);
        // Cutting a straight corner gives a triangle of no area and leaves the outline's shape
        // unchanged.
        if (corner == 0) return at;
    }
    // Some corner must be returned even here, because the caller's loop ends only by shrinking the
    // ring.
    return 0;
}

}  // namespace

// Appends without clearing, always n - 2 triangles for n points: 5 points take two cuts plus the
// last ring, so 9 indices.
void PolygonTriangulator::triangulate(std::span<const Vec2> points, std::vector<std::uint32_t>& indices) {
    if (points.size() < 3) return;
    const float orientation = doubled_area(points) >= 0 ? 1.0f : -1.0f;
    std::vector<std::uint32_t> ring(points.size());
    for (std::size_t index = 0; index < ring.size(); ++index) ring[index] = static_cast<std::uint32_t>(index);
    std::size_t at = 0;
    while (ring.size() > 3) {
        // After the erase, at already names the corner that followed the cut one. The modulo wraps
        // it when the last was cut: position 4 of 5 becomes 4 % 4 = 0.
        at = next_cut(points, ring, at % ring.size(), orientation);
        const std::size_t count = ring.size();
        indices.insert(indices.end(), {ring[(at + count - 1) % count], ring[at], ring[(at + 1) % count]});
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(at));
    }
    indices.insert(indices.end(), ring.begin(), ring.end());
}

// Remembers the sign of the last turn that was not zero and stops at the first opposite one. Fewer
// than three points never give such a turn, so the result is true.
bool PolygonTriangulator::is_convex(std::span<const Vec2> points) {
    const std::size_t count = points.size();
    float sense = 0;
    for (std::size_t at = 0; at < count; ++at) {
        const float corner =
            turn(points[(at + count - 1) % count], points[at], points[(at + 1) % count], 1.0f);
        if (corner == 0) continue;
        if (sense != 0 && (corner > 0) != (sense > 0)) return false;
        sense = corner;
    }
    return true;
}

// The shoelace sum over the edges, closing from last to first. The square (0,0), (4,0), (4,4),
// (0,4) sums to 0 + 16 + 16 + 0 = 32, twice its area of 16.
float PolygonTriangulator::doubled_area(std::span<const Vec2> points) {
    float sum = 0;
    for (std::size_t at = 0; at < points.size(); ++at)
        sum += points[at].cross(points[(at + 1) % points.size()]);
    return sum;
}

}  // namespace foldwick
