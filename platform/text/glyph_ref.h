#pragma once

#include <cstdint>

namespace foldwick {

// A glyph of one face of a font: which face draws it and its index there.
struct GlyphRef {
    // Position of the face in the font's fallback order (0 is the main face).
    std::uint16_t face = 0;
    // Glyph index inside that face; 0 is the face's missing-glyph box.
    std::uint32_t index = 0;

    // Whether two references name the same glyph.
    friend bool operator==(const GlyphRef&, const GlyphRef&) = default;
};

}  // namespace foldwick
