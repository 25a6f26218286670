/*
 * Describes the hatch as three boxes ending 3 units above its origin; the dark opening must follow
 * the frame it covers.
 */
#include "level_tools/mimble_hatch.h"

namespace foldwick {

MarkerDrawing MimbleHatch::drawing() {
    MarkerDrawing drawing;
    drawing.boxes = {
        {{-11.0f, -14.0f, 22.0f, 9.0f}, {0.55f, 0.38f, 0.22f, 1.0f}},
        {{-8.0f, -11.0f, 16.0f, 6.0f}, {0.08f, 0.06f, 0.05f, 1.0f}},
        {{-8.0f, -5.0f, 16.0f, 2.0f}, {1.0f, 0.75f, 0.35f, 0.35f}},
    };
    return drawing;
}

}  // namespace foldwick
