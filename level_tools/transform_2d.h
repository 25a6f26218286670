#pragma once

#include "sim/geometry.h"

namespace foldwick {

// An affine 2D transform in double precision, mapping (x, y) to
// (xx * x + yx * y + ox, xy * x + yy * y + oy).
class Transform2D {
public:
    // The identity.
    Transform2D() = default;

    // A shift by (dx, dy).
    static Transform2D translation(double dx, double dy);
    // A turn by `degrees`; positive turns the x axis towards the y axis (clockwise on screen).
    static Transform2D rotation(double degrees);
    // A stretch by sx along x and sy along y.
    static Transform2D scaling(double sx, double sy);

    // The transform that applies `inner` first, then this one.
    Transform2D operator*(const Transform2D& inner) const;
    // The image of a point.
    RealPoint apply(RealPoint p) const;
    // Where the origin goes.
    RealPoint origin() const { return {_ox, _oy}; }

private:
    Transform2D(double xx, double xy, double yx, double yy, double ox, double oy)
        : _xx(xx), _xy(xy), _yx(yx), _yy(yy), _ox(ox), _oy(oy) {}

    double _xx = 1.0;
    double _xy = 0.0;
    double _yx = 0.0;
    double _yy = 1.0;
    double _ox = 0.0;
    double _oy = 0.0;
};

}  // namespace foldwick
