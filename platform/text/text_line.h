#pragma once

#include <string>

namespace foldwick {

// One line of wrapped text: its characters without the spaces at the break, and its width.
struct TextLine {
    // UTF-8 text of the line.
    std::string text;
    // Advance width of the line in pixels, kerning included.
    float width = 0.0f;
};

}  // namespace foldwick
