#pragma once

#include "view/sketch.h"

namespace foldwick {

class Canvas;
class TextRenderer;

// Draws sketches through a canvas in their shapes' order; text needs a renderer.
class SketchPainter {
public:
    // Draws every shape of `sketch`; text shapes are skipped when `text` is null.
    static void paint(const Sketch& sketch, Canvas& canvas, TextRenderer* text);
};

}  // namespace foldwick
