/*
 * Describes the exit as plain shapes standing on its origin: negative y lies above it, and the
 * dark opening must follow the frame it covers.
 */
#include "level_tools/mimble_exit.h"

namespace foldwick {

MarkerDrawing MimbleExit::drawing() {
    const LevelColour light = {1.0f, 0.85f, 0.4f, 0.5f};
    MarkerDrawing drawing;
    drawing.boxes = {
        {{-8.0f, -17.0f, 16.0f, 17.0f}, {0.85f, 0.72f, 0.45f, 1.0f}},
        {{-5.0f, -14.0f, 10.0f, 14.0f}, {0.05f, 0.04f, 0.06f, 1.0f}},
        {{-5.0f, -3.0f, 10.0f, 3.0f}, light},
    };
    drawing.circles = {{{0.0f, -20.0f}, 2.0f, light}};
    return drawing;
}

}  // namespace foldwick
