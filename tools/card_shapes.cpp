/*
 * Computes outlines of card pieces as plain lists of points, with the closing edge from last to
 * first left implied. The shape builders know nothing of each other, except that the arch takes
 * its top from the arc. Their results can be mirrored, moved and finally wobbled, which first
 * divides long edges and then shifts every point along its normal. Nothing is kept between calls,
 * so equal input gives equal outlines.
 */
#include "tools/card_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace foldwick {

namespace {

constexpr double STEP = 3.0;

double distance(SheetPoint a, SheetPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The outline with a corner at least every `STEP` pixels, so the wobble has room to wave.
std::vector<SheetPoint> resampled(const std::vector<SheetPoint>& outline) {
    std::vector<SheetPoint> dense;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const SheetPoint a = outline[i];
        const SheetPoint b = outline[(i + 1) % outline.size()];
        // Rounding down keeps the parts of a divided edge between 3 and 6 pixels: a length of 10
        // becomes 3 parts of 3.33, while 5.9 stays whole. At least one step is taken, so the start
        // corner of a short edge is not lost.
        const int steps = std::max(1, static_cast<int>(distance(a, b) / STEP));
        for (int k = 0; k < steps; ++k) {
            const double t = static_cast<double>(k) / steps;
            dense.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    return dense;
}

}  // namespace

std::vector<SheetPoint> CardShapes::rect(double left, double top, double right, double bottom) {
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

std::vector<SheetPoint> CardShapes::ellipse(SheetPoint centre, double radius_x, double radius_y, double angle,
                                            int corners) {
    std::vector<SheetPoint> points;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    for (int k = 0; k < corners; ++k) {
        const double t = 2.0 * std::numbers::pi * k / corners;
        const double x = radius_x * std::cos(t);
        const double y = radius_y * std::sin(t);
        points.push_back({centre.x + x * c - y * s, centre.y + x * s + y * c});
    }
    return points;
}

std::vector<SheetPoint> CardShapes::arc(SheetPoint centre, double radius_x, double radius_y, double from,
                                        double to, int steps) {
    std::vector<SheetPoint> points;
    // Both end angles are included, giving steps + 1 points, so a caller can join straight edges
    // to them.
    for (int k = 0; k <= steps; ++k) {
        const double t = from + (to - from) * k / steps;
        points.push_back({centre.x + radius_x * std::cos(t), centre.y + radius_y * std::sin(t)});
    }
    return points;
}

std::vector<SheetPoint> CardShapes::blade(SheetPoint base, SheetPoint tip, double width, double bend) {
    constexpr int STEPS = 10;
    const double dx = tip.x - base.x;
    const double dy = tip.y - base.y;
    const double length = std::max(std::hypot(dx, dy), 1e-9);
    // Unit vector a quarter turn clockwise from the blade's direction on a y-down image. For a
    // blade pointing straight up it points right, so a positive bend leans right. If base and tip
    // coincide it is zero and the blade shrinks to a point.
    const SheetPoint side{-dy / length, dx / length};
    std::vector<SheetPoint> left;
    std::vector<SheetPoint> right;
    for (int k = 0; k <= STEPS; ++k) {
        const double t = static_cast<double>(k) / STEPS;
        // Widest a third of the way up, tapering to a point.
        const double half = 0.5 * width * std::sin(std::numbers::pi * std::pow(t, 0.75)) * (1.0 - 0.3 * t);
        // Grows from 0 at the base to the full bend at the end, so a bent blade finishes `bend` to
        // the side of `tip`, not on it.
        const double sway = bend * std::sin(std::numbers::pi * t * 0.5) * t;
        const SheetPoint middle{base.x + dx * t + side.x * sway, base.y + dy * t + side.y * sway};
        left.push_back({middle.x + side.x * half, middle.y + side.y * half});
        right.push_back({middle.x - side.x * half, middle.y - side.y * half});
    }
    std::reverse(right.begin(), right.end());
    // The two sides meet at base and tip, where the half width is practically zero, so the second
    // side drops its end points: 11 + 9 = 20 points.
    left.insert(left.end(), right.begin() + 1, right.end() - 1);
    return left;
}

// The half ellipse rises 0.9 of the half width above the shoulder row: from left 0 to right 20
// with shoulder 30, the apex is at row 21. Angles from pi to 2 pi pass over the top because y
// points down.
std::vector<SheetPoint> CardShapes::arch(double left, double right, double bottom, double shoulder) {
    const double radius = (right - left) / 2.0;
    std::vector<SheetPoint> points{{left, bottom}};
    const std::vector<SheetPoint> top =
        arc({left + radius, shoulder}, radius, radius * 0.9, std::numbers::pi, 2.0 * std::numbers::pi);
    points.insert(points.end(), top.begin(), top.end());
    points.push_back({right, bottom});
    return points;
}

// The order of the points is kept, so a clockwise outline becomes anticlockwise and a later wobble
// swaps its pushes in and out.
std::vector<SheetPoint> CardShapes::mirrored(std::vector<SheetPoint> points, double axis) {
    for (SheetPoint& p : points) p.x = 2.0 * axis - p.x;
    return points;
}

// Moving before the wobble changes the edge, as the noise is chosen by the first point's position;
// moving afterwards keeps the cut as it is.
std::vector<SheetPoint> CardShapes::moved(std::vector<SheetPoint> points, SheetPoint offset) {
    for (SheetPoint& p : points) {
        p.x += offset.x;
        p.y += offset.y;
    }
    return points;
}

// The outline needs at least one point and a length above zero, since the first point picks the
// noise and the length scales the angle.
std::vector<SheetPoint> CardShapes::wobbled(const std::vector<SheetPoint>& outline, const PaperNoise& noise,
                                            double amplitude, double wavelength) {
    const std::vector<SheetPoint> dense = resampled(outline);
    const std::size_t n = dense.size();
    double length = 0.0;
    for (std::size_t i = 0; i < n; ++i) length += distance(dense[i], dense[(i + 1) % n]);
    // Noise read on a circle around a point of its own, so each outline wobbles differently.
    const SheetPoint key{dense.front().x * 0.731 + 17.0, dense.front().y * 0.577 + 41.0};
    // The circle's circumference is length / wavelength: an outline 60 long with waves of 12
    // travels 5 units of noise.
    const double radius = length / (2.0 * std::numbers::pi * wavelength);
    std::vector<SheetPoint> out;
    double s = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const SheetPoint before = dense[(i + n - 1) % n];
        const SheetPoint after = dense[(i + 1) % n];
        const double tx = after.x - before.x;
        const double ty = after.y - before.y;
        const double norm = std::max(1e-9, std::hypot(tx, ty));
        const double angle = 2.0 * std::numbers::pi * s / length;
        const double wave =
            noise.fractal(key.x + radius * std::cos(angle), key.y + radius * std::sin(angle), 2);
        // Maps noise of 0.5 to no push; with amplitude 2, a wave of 0.75 pushes by 1. On a
        // clockwise outline a positive push goes inward.
        const double push = amplitude * (2.0 * wave - 1.0);
        out.push_back({dense[i].x - ty / norm * push, dense[i].y + tx / norm * push});
        s += distance(dense[i], after);
    }
    return out;
}

std::vector<SheetPoint> CardShapes::below(const std::function<double(double)>& top, double left, double right,
                                          double bottom) {
    std::vector<SheetPoint> shape;
    // Samples every 2 units and leaves the right end to the next line, so it is hit exactly at any
    // width: 0 to 5 reads x = 0, 2, 4, 5.
    for (double x = left; x < right; x += 2.0) shape.push_back({x, top(x)});
    shape.push_back({right, top(right)});
    shape.push_back({right, bottom});
    shape.push_back({left, bottom});
    return shape;
}

std::vector<SheetPoint> CardShapes::above(const std::function<double(double)>& bottom, double left,
                                          double right, double top) {
    std::vector<SheetPoint> shape{{left, top}, {right, top}};
    // Walks back from the right to keep the outline clockwise. From 5 to 0 it reads x = 5, 3, 1,
    // 0, other places than `below` reads over the same span.
    for (double x = right; x > left; x -= 2.0) shape.push_back({x, bottom(x)});
    shape.push_back({left, bottom(left)});
    return shape;
}

std::vector<SheetPoint> CardShapes::leaf(SheetPoint foot, double angle, double length, double width,
                                         double bend) {
    std::vector<SheetPoint> left_side;
    std::vector<SheetPoint> right_side;
    const int steps = 16;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        // The midrib curves: it turns by `bend` along its length.
        const double turn = angle + bend * t;
        const double along = length * t;
        // The direction from the foot turns half as fast as the midrib itself, as the chord of an
        // arc does. The tip thus lies exactly `length` from the foot, at angle + bend / 2.
        const SheetPoint mid{foot.x + std::sin(angle + bend * t * 0.5) * along,
                             foot.y - std::cos(angle + bend * t * 0.5) * along};
        // Zero at foot and tip, and the full width about 0.42 of the way along, where t to the
        // power 0.8 is one half.
        const double half = width * 0.5 * std::sin(std::numbers::pi * std::pow(t, 0.8));
        left_side.push_back({mid.x - std::cos(turn) * half, mid.y - std::sin(turn) * half});
        right_side.push_back({mid.x + std::cos(turn) * half, mid.y + std::sin(turn) * half});
    }
    std::vector<SheetPoint> shape = left_side;
    // The right side is added from tip to foot, closing the loop. Foot and tip each appear twice,
    // giving 34 points.
    shape.insert(shape.end(), right_side.rbegin(), right_side.rend());
    return shape;
}

std::vector<SheetPoint> CardShapes::quad(SheetPoint a, SheetPoint b, SheetPoint c, SheetPoint d) {
    return {a, b, c, d};
}

}  // namespace foldwick
