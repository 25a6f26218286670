#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/gfx/colour.h"
#include "platform/gfx/float_rect.h"
#include "platform/gfx/vec2.h"

namespace foldwick {

// Vector shapes in drawing order, as plain data: what a figure is made of, before any canvas draws it.
struct Sketch {
    // A straight line `width` logic pixels thick.
    struct Line {
        Vec2 from;
        Vec2 to;
        float width = 1.0f;
        Colour colour;
        bool operator==(const Line&) const = default;
    };
    // Connected lines through the points, open.
    struct Polyline {
        std::vector<Vec2> points;
        float width = 1.0f;
        Colour colour;
        bool operator==(const Polyline&) const = default;
    };
    // A filled rectangle.
    struct FilledRect {
        FloatRect rect;
        Colour colour;
        bool operator==(const FilledRect&) const = default;
    };
    // A rectangle's outline, `width` thick inside it.
    struct Outline {
        FloatRect rect;
        float width = 1.0f;
        Colour colour;
        bool operator==(const Outline&) const = default;
    };
    // A filled circle.
    struct Circle {
        Vec2 centre;
        float radius = 0.0f;
        Colour colour;
        bool operator==(const Circle&) const = default;
    };
    // One line of text in the default font, its baseline starting at `origin`.
    struct Text {
        std::string text;
        Vec2 origin;
        float size = 8.0f;
        Colour colour;
        bool operator==(const Text&) const = default;
    };
    // Any one of the shapes.
    using Shape = std::variant<Line, Polyline, FilledRect, Outline, Circle, Text>;

    // The shapes in drawing order.
    std::vector<Shape> shapes;

    bool operator==(const Sketch&) const = default;
};

}  // namespace foldwick
