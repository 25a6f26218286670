#pragma once

#include <vector>

#include "level_tools/level_colour.h"
#include "sim/geometry.h"

namespace foldwick {

// What a marker or the level root draws of itself, in its own coordinates
// (y downward), as plain data that any presentation can paint in list order:
// filled rectangles first, then outlines, lines and circles.
struct MarkerDrawing {
    // A rectangle as left, top, width, height.
    struct Box {
        float x = 0.0f;
        float y = 0.0f;
        float w = 0.0f;
        float h = 0.0f;
        bool operator==(const Box&) const = default;
    };
    struct FilledBox {
        Box box;
        LevelColour colour;
        bool operator==(const FilledBox&) const = default;
    };
    struct Outline {
        Box box;
        LevelColour colour;
        float width = 1.0f;
        bool operator==(const Outline&) const = default;
    };
    struct Line {
        FloatPoint from;
        FloatPoint to;
        LevelColour colour;
        float width = 1.0f;
        bool operator==(const Line&) const = default;
    };
    struct Circle {
        FloatPoint centre;
        float radius = 0.0f;
        LevelColour colour;
        bool operator==(const Circle&) const = default;
    };

    std::vector<FilledBox> boxes;
    std::vector<Outline> outlines;
    std::vector<Line> lines;
    std::vector<Circle> circles;

    bool operator==(const MarkerDrawing&) const = default;
};

}  // namespace foldwick
