#pragma once

#include "platform/gfx/vec2.h"

namespace foldwick {

// An axis-aligned rectangle: its top-left corner and its size.
struct FloatRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    // The corner opposite the origin.
    constexpr Vec2 end() const { return {x + w, y + h}; }
    // The centre point.
    constexpr Vec2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // True when the point lies inside, the top and left edges included.
    constexpr bool contains(Vec2 point) const {
        return point.x >= x && point.y >= y && point.x < x + w && point.y < y + h;
    }
    constexpr bool operator==(const FloatRect&) const = default;
};

}  // namespace foldwick
