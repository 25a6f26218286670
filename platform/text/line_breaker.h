#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/text/laid_character.h"

namespace foldwick {

// Greedy breaking of one laid-out paragraph into lines of a maximum width.
class LineBreaker {
public:
    // The characters [first, last) of one line.
    struct Span {
        std::size_t first = 0;
        std::size_t last = 0;
    };

    // Lines no wider than `max_width`, broken at spaces (a line ends before them and the
    // next starts after them) or, when a word alone is too wide, inside the word; a line
    // keeps at least one character. No line ends with spaces; the paragraph's leading ones
    // stay. An empty paragraph, or one of spaces only, gives one empty line.
    static std::vector<Span> break_lines(std::span<const LaidCharacter> characters, float max_width);
    // Width of the characters [first, last) set as a line of their own.
    static float width(std::span<const LaidCharacter> characters, Span span);
};

}  // namespace foldwick
