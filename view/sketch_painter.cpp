/*
 * Replays a sketch onto a canvas: the shapes are walked in vector order, and std::visit picks the
 * overload for the kind each variant holds.
 */
#include "view/sketch_painter.h"

#include "platform/gfx/canvas.h"
#include "platform/text/text_renderer.h"

namespace foldwick {

namespace {

// Paints one shape of each kind.
struct ShapePainter {
    Canvas& canvas;
    TextRenderer* text;

    // Every kind in Sketch::Shape needs an overload here, since std::visit has to handle all
    // alternatives; a new kind without one fails to compile.
    void operator()(const Sketch::Line& line) const {
        canvas.draw_line(line.from, line.to, line.width, line.colour);
    }
    void operator()(const Sketch::Polyline& line) const {
        canvas.draw_polyline(line.points, line.width, line.colour);
    }
    void operator()(const Sketch::FilledRect& box) const { canvas.fill_rect(box.rect, box.colour); }
    void operator()(const Sketch::Outline& box) const { canvas.draw_rect(box.rect, box.width, box.colour); }
    void operator()(const Sketch::Circle& circle) const {
        canvas.fill_circle(circle.centre, circle.radius, circle.colour);
    }
    void operator()(const Sketch::Text& label) const {
        if (text != nullptr) text->draw_line(canvas, label.text, label.origin, label.size, label.colour);
    }
};

}  // namespace

void SketchPainter::paint(const Sketch& sketch, Canvas& canvas, TextRenderer* text) {
    // The painter is const, so its call operators have to be const as well.
    const ShapePainter painter{canvas, text};
    for (const Sketch::Shape& shape : sketch.shapes) std::visit(painter, shape);
}

}  // namespace foldwick
