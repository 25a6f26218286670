/*
 * Checks that triangulation covers a polygon exactly, by counting triangles and adding up signed
 * areas. The shapes sit in one table that pairs points with the expected convexity, and a single
 * loop runs them all. Separate tests feed too few points and a self-crossing outline, where an
 * area check would say nothing.
 */
#include "platform/gfx/polygon_triangulator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace foldwick {
namespace {

struct PolygonCase {
    const char* name;
    std::vector<Vec2> points;
    bool is_convex;
};

std::vector<Vec2> reversed(std::vector<Vec2> points) {
    std::reverse(points.begin(), points.end());
    return points;
}

// Ten points 36 degrees apart alternate between radius 10 and 4, so each inner point is a reflex
// corner.
std::vector<Vec2> star() {
    std::vector<Vec2> points;
    for (int index = 0; index < 10; ++index) {
        const float angle = static_cast<float>(index) * 0.6283185f;
        const float radius = index % 2 == 0 ? 10.0f : 4.0f;
        points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return points;
}

const std::vector<Vec2> L_SHAPE{{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 6}, {0, 6}};
const std::vector<Vec2> COMB{{0, 0}, {1, 0}, {1, 3}, {2, 3}, {2, 0}, {3, 0},
                             {3, 3}, {4, 3}, {4, 0}, {5, 0}, {5, 4}, {0, 4}};

const std::vector<PolygonCase> POLYGONS{
    {"square", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true},
    {"square wound the other way", reversed({{0, 0}, {4, 0}, {4, 4}, {0, 4}}), true},
    {"square with a point on an edge", {{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}, true},
    {"L shape", L_SHAPE, false},
    {"L shape wound the other way", reversed(L_SHAPE), false},
    {"comb", COMB, false},
    {"star", star(), false},
};

float triangle_area(Vec2 a, Vec2 b, Vec2 c) { return (b - a).cross(c - a) * 0.5f; }

TEST(PolygonTriangulatorTest, CoversConvexAndConcavePolygonsExactly) {
    for (const PolygonCase& polygon : POLYGONS) {
        std::vector<std::uint32_t> indices;
        PolygonTriangulator::triangulate(polygon.points, indices);
        // A polygon of n points needs n - 2 triangles. The square with a fifth point on its edge
        // must give 9 indices, so the collinear point has to be used, not dropped.
        ASSERT_EQ(indices.size(), (polygon.points.size() - 2) * 3) << "case " << polygon.name;
        const float expected = std::abs(PolygonTriangulator::doubled_area(polygon.points)) * 0.5f;
        // Triangles keep the winding of their polygon. Multiplying by this sign makes the areas of
        // a reversed outline positive too, so one check serves both directions.
        const float sense = PolygonTriangulator::doubled_area(polygon.points) > 0 ? 1.0f : -1.0f;
        float total = 0;
        for (std::size_t corner = 0; corner < indices.size(); corner += 3) {
            const float area =
                triangle_area(polygon.points[indices[corner]], polygon.points[indices[corner + 1]],
                              polygon.points[indices[corner + 2]]) *
                sense;
            // Zero is allowed because a collinear point may yield a flat triangle.
            EXPECT_GE(area, 0) << "case " << polygon.name << ": a triangle faces the wrong way (overlap)";
            total += area;
        }
        // The sum alone could hide an overlap cancelled by a flipped triangle; together with the
        // sign check above it cannot. The L shape must total 20, the comb 14.
        EXPECT_NEAR(total, expected, 1e-3f) << "case " << polygon.name;
        EXPECT_EQ(PolygonTriangulator::is_convex(polygon.points), polygon.is_convex)
            << "case " << polygon.name;
    }
}

TEST(PolygonTriangulatorTest, FewerThanThreePointsGiveNoTriangles) {
    std::vector<std::uint32_t> indices;
    const std::vector<Vec2> line{{0, 0}, {1, 1}};
    PolygonTriangulator::triangulate(line, indices);
    EXPECT_TRUE(indices.empty());
}

TEST(PolygonTriangulatorTest, SelfCrossingInputStillEnds) {
    // The two lobes wind in opposite directions, so the doubled area is 0 and gives no sense of
    // rotation.
    const std::vector<Vec2> bow_tie{{0, 0}, {4, 4}, {4, 0}, {0, 4}};
    std::vector<std::uint32_t> indices;
    PolygonTriangulator::triangulate(bow_tie, indices);
    EXPECT_EQ(indices.size(), 6u);
    EXPECT_TRUE(std::all_of(indices.begin(), indices.end(), [](std::uint32_t index) { return index < 4; }));
}

}  // namespace
}  // namespace foldwick
