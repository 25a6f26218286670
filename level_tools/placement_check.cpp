/*
 * Holds a level to LevelLimits while its nodes are added one by one. add sorts each node by
 * payload: markers are counted per type and must lie near the level, while shapes add to shared
 * totals of points and covered cells. The totals persist between calls, so one object serves one
 * level, and adding should end at the first failure. A broken limit goes to fields.fail, whose
 * result add returns.
 */
#include "level_tools/placement_check.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "level_tools/level_limits.h"
#include "level_tools/level_loader.h"

namespace foldwick {

namespace {

// These index _markers, giving each marker type its own count.
constexpr std::size_t HATCH = 0;
constexpr std::size_t EXIT = 1;
constexpr std::size_t TRAP = 2;

bool is_finite(RealPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// False for NaN as well.
bool fits_float(double value) { return std::fabs(value) <= std::numeric_limits<float>::max(); }

bool is_near_level(int value, int side) {
    // For a side of 640 this accepts -8192 to 8831.
    return value >= -LevelLimits::MARKER_MARGIN && value < side + LevelLimits::MARKER_MARGIN;
}

// How many of the rows (or columns) 0 to side - 1 the span from `low` to `high` reaches.
std::int64_t covered_lines(double low, double high, int side) {
    // A span from 2.3 to 5.1 widens to 2 and 6 and counts 4 lines. Clamping gives 0 for a span
    // wholly outside the level and keeps huge values within range of the integer conversion.
    const double first = std::clamp(std::floor(low), 0.0, static_cast<double>(side));
    const double last = std::clamp(std::ceil(high), 0.0, static_cast<double>(side));
    return static_cast<std::int64_t>(std::max(last - first, 0.0));
}

}  // namespace

bool PlacementCheck::add(const LevelNode& node, const Transform2D& to_level, const std::string& place,
                         JsonFields& fields) {
    if (std::holds_alternative<MimbleHatch>(node.payload))
        return add_marker(HATCH, "MimbleHatch", to_level, place, fields);
    if (std::holds_alternative<MimbleExit>(node.payload))
        return add_marker(EXIT, "MimbleExit", to_level, place, fields);
    if (std::holds_alternative<MimbleTrap>(node.payload))
        return add_marker(TRAP, "MimbleTrap", to_level, place, fields);
    if (const auto* shape = std::get_if<TerrainShape>(&node.payload))
        return add_shape(*shape, to_level, place, fields);
    // A Group or Folder counts against no limit here.
    return true;
}

bool PlacementCheck::add_marker(std::size_t kind, const char* type, const Transform2D& to_level,
                                const std::string& place, JsonFields& fields) {
    // Counted before the test, so the 256th marker of a type passes and the 257th fails.
    if (++_markers[kind] > LevelLimits::MAX_MARKERS) {
        return fields.fail(place, "víc než " + std::to_string(LevelLimits::MAX_MARKERS) + " uzlů " + type +
                                      " v jednom levelu");
    }
    // Must precede marker_cell, which would turn NaN or infinity into an int limit and lead to a
    // message about distance instead.
    if (!is_finite(to_level.origin())) return fields.fail(place, "poloha v levelu není konečné číslo");
    const Point cell = LevelLoader::marker_cell(to_level);
    if (!is_near_level(cell.x, _level_size.x) || !is_near_level(cell.y, _level_size.y)) {
        return fields.fail(place, "značka v buňce (" + std::to_string(cell.x) + ", " +
                                      std::to_string(cell.y) + ") leží víc než " +
                                      std::to_string(LevelLimits::MARKER_MARGIN) +
                                      " pixelů za okrajem levelu");
    }
    return true;
}

bool PlacementCheck::add_shape(const TerrainShape& shape, const Transform2D& to_level,
                               const std::string& place, JsonFields& fields) {
    const std::string polygon_place = JsonFields::member(place, "polygon");
    const std::size_t count = shape.polygon.size();
    if (count > static_cast<std::size_t>(LevelLimits::MAX_SHAPE_POINTS)) {
        return fields.fail(polygon_place, "tvar má " + std::to_string(count) + " bodů, nejvýš smí mít " +
                                              std::to_string(LevelLimits::MAX_SHAPE_POINTS));
    }
    // The limit per shape has already been applied, so this conversion cannot overflow.
    _points += static_cast<int>(count);
    if (_points > LevelLimits::MAX_LEVEL_POINTS) {
        return fields.fail(polygon_place, "tvary terénu mají dohromady víc než " +
                                              std::to_string(LevelLimits::MAX_LEVEL_POINTS) + " bodů");
    }
    const std::vector<RealPoint> points = LevelLoader::placed_polygon(shape, to_level);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // LevelLoader narrows these points to float when painting, which is undefined beyond
        // float's range. Refusing NaN here also lets covered_cells order the points.
        if (!fits_float(points[i].x) || !fits_float(points[i].y)) {
            return fields.fail(JsonFields::item(polygon_place, i),
                               "bod po přepočtu do levelu přesahuje rozsah 32bitového reálného čísla");
        }
    }
    // The terrain paints only polygons of three points or more.
    if (points.size() < 3) return true;
    // Overlapping shapes count again. Four boxes that each fill a level of 3072 by 3072 reach
    // exactly 37748736 and pass; one more covered cell fails.
    _painted_cells += covered_cells(points);
    if (_painted_cells > LevelLimits::MAX_PAINTED_CELLS) {
        return fields.fail(place, "tvary terénu pokrývají dohromady víc než " +
                                      std::to_string(LevelLimits::MAX_PAINTED_CELLS) +
                                      " pixelů levelu (počítají se jejich ohraničující obdélníky)");
    }
    return true;
}

// Multiplies the columns and rows of the bounding box, each clipped to the level. Needs at least
// one point because the found iterators are dereferenced; add_shape calls it with three or more.
std::int64_t PlacementCheck::covered_cells(const std::vector<RealPoint>& points) const {
    const auto [left, right] =
        std::minmax_element(points.begin(), points.end(), [](RealPoint a, RealPoint b) { return a.x < b.x; });
    const auto [top, bottom] =
        std::minmax_element(points.begin(), points.end(), [](RealPoint a, RealPoint b) { return a.y < b.y; });
    return covered_lines(left->x, right->x, _level_size.x) * covered_lines(top->y, bottom->y, _level_size.y);
}

}  // namespace foldwick
