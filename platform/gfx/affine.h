#pragma once

#include "platform/gfx/vec2.h"

namespace foldwick {

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
class Affine {
public:
    // The identity.
    constexpr Affine() = default;
    constexpr Affine(float a, float b, float c, float d, float tx, float ty)
        : _a(a), _b(b), _c(c), _d(d), _tx(tx), _ty(ty) {}

    // A pure translation.
    static constexpr Affine translation(Vec2 offset) { return {1, 0, 0, 1, offset.x, offset.y}; }
    // A rotation about the origin; positive angles turn clockwise on a y-down canvas.
    static Affine rotation(float radians);
    // A scale about the origin.
    static constexpr Affine scaling(Vec2 factors) { return {factors.x, 0, 0, factors.y, 0, 0}; }
    // A shear: x gains factors.x * y and y gains factors.y * x.
    static constexpr Affine shearing(Vec2 factors) { return {1, factors.y, factors.x, 1, 0, 0}; }

    // The transform that applies `inner` first and then this one.
    constexpr Affine operator*(const Affine& inner) const {
        return {_a * inner._a + _c * inner._b,         _b * inner._a + _d * inner._b,
                _a * inner._c + _c * inner._d,         _b * inner._c + _d * inner._d,
                _a * inner._tx + _c * inner._ty + _tx, _b * inner._tx + _d * inner._ty + _ty};
    }
    // The transformed point.
    constexpr Vec2 apply(Vec2 point) const {
        return {_a * point.x + _c * point.y + _tx, _b * point.x + _d * point.y + _ty};
    }
    // The transformed direction, without the translation.
    constexpr Vec2 apply_direction(Vec2 direction) const {
        return {_a * direction.x + _c * direction.y, _b * direction.x + _d * direction.y};
    }
    // The inverse; the identity when this transform flattens the plane.
    Affine inverse() const;
    // How much lengths grow on average (the square root of the area factor).
    float average_scale() const;
    // True when the transform only translates and scales.
    constexpr bool is_axis_aligned() const { return _b == 0 && _c == 0; }

    constexpr bool operator==(const Affine&) const = default;

private:
    float _a = 1, _b = 0, _c = 0, _d = 1, _tx = 0, _ty = 0;
};

}  // namespace foldwick
