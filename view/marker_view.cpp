/*
 * Turns the level's hatches, exits and traps into sketches once, then paints them on demand.
 * `setup` walks the level tree, asks `drawing_of` what a node shows, and stores the converted
 * drawing beside its transform in single precision. `draw` works from that stored list alone and
 * does not go back to the level, so a changed level needs a new `setup`.
 */
#include "view/marker_view.h"

#include "level_tools/level_loader.h"
#include "platform/gfx/canvas.h"
#include "view/sketch_painter.h"

namespace foldwick {

namespace {

// The level's plain drawing types meet the canvas's here and nowhere else.
Colour colour_of(const LevelColour& colour) { return {colour.r, colour.g, colour.b, colour.a}; }

Vec2 vec_of(FloatPoint point) { return {point.x, point.y}; }

FloatRect rect_of(const MarkerDrawing::Box& box) { return {box.x, box.y, box.w, box.h}; }

// The level transform in the canvas's single precision, read off where it sends the unit points.
Affine affine_of(const Transform2D& transform) {
    // The image of (0, 0) is the translation, and subtracting it from the images of the unit
    // points leaves the two axis columns. Scaling by 2 and moving by (10, 5) sends (1, 0) to (12,
    // 5), which gives the column (2, 0).
    const RealPoint origin = transform.apply({0.0, 0.0});
    const RealPoint x_axis = transform.apply({1.0, 0.0});
    const RealPoint y_axis = transform.apply({0.0, 1.0});
    return {static_cast<float>(x_axis.x - origin.x),
            static_cast<float>(x_axis.y - origin.y),
            static_cast<float>(y_axis.x - origin.x),
            static_cast<float>(y_axis.y - origin.y),
            static_cast<float>(origin.x),
            static_cast<float>(origin.y)};
}

// What a node draws of itself in play; nothing for shapes, groups and folders.
std::optional<MarkerDrawing> drawing_of(const LevelNode& node) {
    if (std::holds_alternative<MimbleHatch>(node.payload)) return MimbleHatch::drawing();
    if (std::holds_alternative<MimbleExit>(node.payload)) return MimbleExit::drawing();
    // A trap would otherwise kill unseen.
    if (const auto* trap = std::get_if<MimbleTrap>(&node.payload)) return trap->editor_drawing();
    // The empty result makes `setup` skip the node.
    return std::nullopt;
}

}  // namespace

Sketch MarkerView::sketch_of(const MarkerDrawing& drawing) {
    Sketch sketch;
    // The drawing keeps its kinds in separate lists, so the order between kinds is fixed by the
    // order of these loops.
    for (const auto& box : drawing.boxes) {
        sketch.shapes.emplace_back(Sketch::FilledRect{rect_of(box.box), colour_of(box.colour)});
    }
    for (const auto& outline : drawing.outlines) {
        sketch.shapes.emplace_back(
            Sketch::Outline{rect_of(outline.box), outline.width, colour_of(outline.colour)});
    }
    for (const auto& line : drawing.lines) {
        sketch.shapes.emplace_back(
            Sketch::Line{vec_of(line.from), vec_of(line.to), line.width, colour_of(line.colour)});
    }
    for (const auto& circle : drawing.circles) {
        sketch.shapes.emplace_back(
            Sketch::Circle{vec_of(circle.centre), circle.radius, colour_of(circle.colour)});
    }
    return sketch;
}

void MarkerView::setup(const LevelDefinition& level) {
    // Clearing first lets `setup` be called again for another level.
    _markers.clear();
    LevelLoader::visit(level, [this](const LevelNode& node, const Transform2D& to_level) {
        if (auto drawing = drawing_of(node)) _markers.push_back({affine_of(to_level), sketch_of(*drawing)});
    });
}

void MarkerView::draw(Canvas& canvas) const {
    for (const Placed& marker : _markers) {
        // Push and pop keep one marker's transform from carrying over to the next. No text
        // renderer is passed, since `sketch_of` produces no text shapes.
        canvas.push();
        canvas.transform(marker.to_level);
        SketchPainter::paint(marker.sketch, canvas, nullptr);
        canvas.pop();
    }
}

}  // namespace foldwick
