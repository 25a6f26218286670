#pragma once

#include <cstdint>
#include <vector>

namespace foldwick {

// A rasterised glyph: 8-bit coverage rows and where they sit against the pen.
struct GlyphBitmap {
    // Size of the coverage image in pixels.
    int width = 0;
    int height = 0;
    // Offset from the pen position to the image's left edge.
    int left = 0;
    // Offset from the baseline up to the image's top edge.
    int top = 0;
    // width * height coverage values, row by row from the top.
    std::vector<std::uint8_t> coverage;
};

}  // namespace foldwick
