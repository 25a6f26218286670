#pragma once

#include "platform/text/glyph_ref.h"

namespace foldwick {

// A glyph of a laid-out line with its pen position.
struct PlacedGlyph {
    // The glyph to draw.
    GlyphRef glyph;
    // Pen position on the baseline, in pixels from the line's start.
    float x = 0.0f;
};

}  // namespace foldwick
