#pragma once

// Small value types shared by the simulation and the level tools.
namespace foldwick {

// A cell of the terrain grid, in logic pixels.
struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// An integer rectangle: columns x .. x + w - 1, rows y .. y + h - 1.
struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    // Left and top edges inside, right and bottom edges outside.
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    bool operator==(const Rect&) const = default;
};

// A polygon vertex as the level files store it: 32-bit reals.
struct FloatPoint {
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const FloatPoint&) const = default;
};

// A point in logic pixels with a fractional part, such as a pointer position.
struct RealPoint {
    double x = 0.0;
    double y = 0.0;
};

}  // namespace foldwick
