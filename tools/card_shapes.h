#pragma once

#include <functional>
#include <vector>

#include "tools/paper_noise.h"
#include "tools/sheet_outline.h"

namespace foldwick {

// Outlines of card pieces, in the picture's own units, and the hand-cut wobble that keeps their
// edges from looking drawn with a ruler. No instances.
class CardShapes {
public:
    // An axis-aligned rectangle.
    static std::vector<SheetPoint> rect(double left, double top, double right, double bottom);
    // An ellipse of `points` corners turned by `angle` radians.
    static std::vector<SheetPoint> ellipse(SheetPoint centre, double radius_x, double radius_y,
                                           double angle = 0.0, int points = 28);
    // The points of an elliptic arc from angle `from` to `to` (radians, clockwise on a y-down image).
    static std::vector<SheetPoint> arc(SheetPoint centre, double radius_x, double radius_y, double from,
                                       double to, int steps = 16);
    // A leaf or blade from `base` to `tip`, `width` wide at its widest, its middle pushed sideways by `bend`.
    static std::vector<SheetPoint> blade(SheetPoint base, SheetPoint tip, double width, double bend = 0.0);
    // An arch: a rectangle whose top is a half ellipse, standing on `bottom`.
    static std::vector<SheetPoint> arch(double left, double right, double bottom, double shoulder);
    // A pointed leaf from `foot` at `angle` (radians, 0 pointing up), bending by `bend` toward its tip.
    static std::vector<SheetPoint> leaf(SheetPoint foot, double angle, double length, double width,
                                        double bend);
    // A four-cornered piece; corners clockwise.
    static std::vector<SheetPoint> quad(SheetPoint a, SheetPoint b, SheetPoint c, SheetPoint d);
    // The area from row `top(x)` down to row `bottom`, for x from `left` to `right`.
    static std::vector<SheetPoint> below(const std::function<double(double)>& top, double left, double right,
                                         double bottom);
    // The area from row `top` down to row `bottom(x)`, for x from `left` to `right`.
    static std::vector<SheetPoint> above(const std::function<double(double)>& bottom, double left,
                                         double right, double top);
    // The outline pushed in and out along its normal by up to `amplitude`, in waves
    // about `wavelength` long; the wobble closes on itself without a seam.
    static std::vector<SheetPoint> wobbled(const std::vector<SheetPoint>& outline, const PaperNoise& noise,
                                           double amplitude, double wavelength);
    // `points` mirrored about the vertical line x = `axis`.
    static std::vector<SheetPoint> mirrored(std::vector<SheetPoint> points, double axis = 0.0);
    // `points` moved by `offset`.
    static std::vector<SheetPoint> moved(std::vector<SheetPoint> points, SheetPoint offset);
};

}  // namespace foldwick
