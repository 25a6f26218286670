#pragma once

#include "platform/gfx/float_rect.h"
#include "platform/gfx/vec2.h"

namespace foldwick::ui {

// Four values, one for each edge of a rectangle: margins in interface units, or
// anchors as fractions of a parent's rectangle, or offsets added to anchors.
struct Edges {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    // The same value on every edge.
    static constexpr Edges all(float value) { return {value, value, value, value}; }

    // The width and height that margins take together.
    constexpr Vec2 size() const { return {left + right, top + bottom}; }
    // `rect` moved in by these margins.
    constexpr FloatRect shrink(FloatRect rect) const {
        return {rect.x + left, rect.y + top, rect.w - left - right, rect.h - top - bottom};
    }
    // `rect` moved out by these margins.
    constexpr FloatRect grow(FloatRect rect) const {
        return {rect.x - left, rect.y - top, rect.w + left + right, rect.h + top + bottom};
    }
    constexpr bool operator==(const Edges&) const = default;
};

}  // namespace foldwick::ui
