#pragma once

#include "level_tools/marker_drawing.h"

namespace foldwick {

// A point marker where mimbles leave the level saved; its cell is its position.
struct MimbleExit {
    // The exit as it shows wherever the level tree is drawn.
    static MarkerDrawing drawing();

    bool operator==(const MimbleExit&) const = default;
};

}  // namespace foldwick
