#pragma once

#include <cmath>

namespace foldwick {

// A point or a direction on the canvas.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr bool operator==(const Vec2&) const = default;
    // The dot product.
    constexpr float dot(Vec2 other) const { return x * other.x + y * other.y; }
    // The z part of the cross product; positive when `other` turns clockwise on a y-down canvas.
    constexpr float cross(Vec2 other) const { return x * other.y - y * other.x; }
    // The length.
    float length() const { return std::hypot(x, y); }
    // The direction turned a quarter: (1, 0) becomes (0, 1), clockwise on a y-down canvas.
    constexpr Vec2 perpendicular() const { return {-y, x}; }
};

}  // namespace foldwick
