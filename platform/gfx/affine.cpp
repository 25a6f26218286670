/*
 * Computes the transforms that need trigonometry, division or roots.
 */
#include "platform/gfx/affine.h"

#include <cmath>

namespace foldwick {

Affine Affine::rotation(float radians) {
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    return {cosine, sine, -sine, cosine, 0, 0};
}

Affine Affine::inverse() const {
    const float determinant = _a * _d - _b * _c;
    // Checked before dividing, so no infinities spread.
    if (determinant == 0.0f || !std::isfinite(determinant)) return {};
    const float a = _d / determinant;
    const float b = -_b / determinant;
    const float c = -_c / determinant;
    const float d = _a / determinant;
    // The new offset undoes the old one: scaling by 2 then moving by 6 inverts to 0.5 and -3.
    return {a, b, c, d, -(a * _tx + c * _ty), -(b * _tx + d * _ty)};
}

// The absolute value covers mirroring, whose determinant is negative.
float Affine::average_scale() const { return std::sqrt(std::abs(_a * _d - _b * _c)); }

}  // namespace foldwick
