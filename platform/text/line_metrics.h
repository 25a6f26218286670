#pragma once

namespace foldwick {

// Vertical measures of one line of text at one pixel size, in pixels.
struct LineMetrics {
    // Distance from the baseline up to the top of the tallest glyphs (positive).
    float ascent = 0.0f;
    // Distance from the baseline down to the bottom of the deepest glyphs (positive).
    float descent = 0.0f;
    // Distance from one line's top to the next line's top.
    float line_height = 0.0f;
    // Distance from a line's top down to its baseline.
    float baseline = 0.0f;
};

}  // namespace foldwick
