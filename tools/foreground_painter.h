#pragma once

#include "tools/card_canvas.h"

namespace foldwick {

// The three clumps of large leaves and ferns that stand in front of every
// theme's level, each rooted at the middle of its image's bottom edge. No instances.
struct ForegroundPainter {
    static constexpr int WIDTH = 640;
    static constexpr int HEIGHT = 520;

    // Broad pointed leaves in deep teal.
    static CardCanvas teal_leaves();
    // Rounder leaves in rust, as in late summer.
    static CardCanvas rust_leaves();
    // An arching sage fern.
    static CardCanvas sage_fern();
};

}  // namespace foldwick
