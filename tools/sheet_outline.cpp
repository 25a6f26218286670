/*
 * Measures a rectangle with rounded corners and finds the point at a given distance along its
 * edge, with the direction pointing inward. Distances run clockwise on screen from the left end of
 * the top side. `length` and `point` must use the same radius and the same sides. Both dimensions
 * must be at least 8, or the straight sides become negative.
 */
#include "tools/sheet_outline.h"

#include <cmath>
#include <numbers>

namespace foldwick {

namespace {

constexpr double CORNER_RADIUS = 4.0;

// One straight side, or one quarter circle at a corner, of the outline.
struct OutlinePiece {
    double length;
    bool straight;
    SheetPoint start;  // a side's start, or a corner's centre
    SheetPoint direction;
    double start_angle;
};

}  // namespace

SheetOutline::SheetOutline(double left, double top, double right, double bottom)
    : _left(left), _top(top), _right(right), _bottom(bottom) {}

double SheetOutline::length() const {
    return 2.0 * (_right - _left - 2.0 * CORNER_RADIUS) + 2.0 * (_bottom - _top - 2.0 * CORNER_RADIUS) +
           2.0 * std::numbers::pi * CORNER_RADIUS;
}

OutlinePoint SheetOutline::point(double s) const {
    constexpr double R = CORNER_RADIUS;
    constexpr double HALF_PI = std::numbers::pi / 2.0;
    const double across = _right - _left - 2.0 * R;
    const double down = _bottom - _top - 2.0 * R;
    const double arc = HALF_PI * R;
    // The order is the walking order, each piece beginning where the last one ends. Angles grow
    // clockwise because rows grow downward.
    const OutlinePiece pieces[] = {
        {across, true, {_left + R, _top}, {1, 0}, 0},
        {arc, false, {_right - R, _top + R}, {}, -HALF_PI},
        {down, true, {_right, _top + R}, {0, 1}, 0},
        {arc, false, {_right - R, _bottom - R}, {}, 0},
        {across, true, {_right - R, _bottom}, {-1, 0}, 0},
        {arc, false, {_left + R, _bottom - R}, {}, HALF_PI},
        {down, true, {_left, _bottom - R}, {0, -1}, 0},
        {arc, false, {_left + R, _top + R}, {}, std::numbers::pi},
    };
    for (const OutlinePiece& piece : pieces) {
        // On a sheet 100 by 60, s = 100 uses up the top side (92) and a corner (6.28), leaving
        // 1.72 down the right side.
        if (s <= piece.length) {
            if (piece.straight) {
                return {{piece.start.x + piece.direction.x * s, piece.start.y + piece.direction.y * s},
                        {-piece.direction.y, piece.direction.x}};
            }
            const double angle = piece.start_angle + s / R;
            const SheetPoint out{std::cos(angle), std::sin(angle)};
            return {{piece.start.x + out.x * R, piece.start.y + out.y * R}, {-out.x, -out.y}};
        }
        s -= piece.length;
    }
    // Distances past the end, even by rounding, give the starting point.
    return {{_left + R, _top}, {0, 1}};
}

}  // namespace foldwick
