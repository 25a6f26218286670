#pragma once

#include "level_tools/marker_drawing.h"

namespace foldwick {

// A point marker where mimbles drop into the level; its cell is its position.
struct MimbleHatch {
    // The hatch as it shows wherever the level tree is drawn.
    static MarkerDrawing drawing();

    bool operator==(const MimbleHatch&) const = default;
};

}  // namespace foldwick
