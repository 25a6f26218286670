/*
 * Builds affine transforms from a shift, a turn or a stretch and chains them by matrix product.
 */
#include "level_tools/transform_2d.h"

#include <cmath>
#include <numbers>

namespace foldwick {

Transform2D Transform2D::translation(double dx, double dy) { return {1.0, 0.0, 0.0, 1.0, dx, dy}; }

Transform2D Transform2D::rotation(double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return {c, s, -s, c, 0.0, 0.0};
}

Transform2D Transform2D::scaling(double sx, double sy) { return {sx, 0.0, 0.0, sy, 0.0, 0.0}; }

// Order matters: translation(10, 0) * scaling(2, 2) takes (1, 1) to (12, 2), the reverse product
// takes it to (22, 2).
Transform2D Transform2D::operator*(const Transform2D& inner) const {
    const RealPoint x_axis = {_xx * inner._xx + _yx * inner._xy, _xy * inner._xx + _yy * inner._xy};
    const RealPoint y_axis = {_xx * inner._yx + _yx * inner._yy, _xy * inner._yx + _yy * inner._yy};
    // The inner shift also picks up this transform's own shift; the two axes above are directions
    // and must not.
    const RealPoint shift = apply(inner.origin());
    return {x_axis.x, x_axis.y, y_axis.x, y_axis.y, shift.x, shift.y};
}

RealPoint Transform2D::apply(RealPoint p) const {
    return {_xx * p.x + _yx * p.y + _ox, _xy * p.x + _yy * p.y + _oy};
}

}  // namespace foldwick
