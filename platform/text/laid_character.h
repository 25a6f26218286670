#pragma once

#include <cstddef>

#include "platform/text/glyph_ref.h"

namespace foldwick {

// A character of a laid-out line: where its bytes start, its glyph and the span it covers.
struct LaidCharacter {
    // Offset of the character's first byte in the line's text.
    std::size_t byte = 0;
    // The glyph drawing it.
    GlyphRef glyph;
    // Pen position before the glyph, kerning against the previous one included.
    float start = 0.0f;
    // Pen position after the glyph's advance.
    float end = 0.0f;
    // Whether a line may break at it (a plain space, dropped at the break).
    bool is_space = false;
};

}  // namespace foldwick
