/*
 * Breaks greedily: each line runs until a character overflows, then ends after the last complete
 * word, or inside the word if there is none.
 */
#include "platform/text/line_breaker.h"

namespace foldwick {

namespace {

// Where the line starting at `first` has to end, or characters.size() when the rest fits.
std::size_t line_end(std::span<const LaidCharacter> characters, std::size_t first, float max_width) {
    std::size_t after_word = 0;
    for (std::size_t index = first; index < characters.size(); ++index) {
        if (characters[index].is_space) {
            // Only the first space after a word marks a break, so leading spaces don't count as
            // one. Spaces are not measured, so they may hang over the edge.
            if (index > first && !characters[index - 1].is_space) {
                after_word = index;
            }
            continue;
        }
        const bool overflows = characters[index].end - characters[first].start > max_width;
        if (overflows && index > first) {
            // With characters 10 wide and a limit of 35, "aa bb" overflows at index 3 and ends at
            // 2; the next line starts at 3.
            return after_word > first ? after_word : index;
        }
    }
    return characters.size();
}

}  // namespace

std::vector<LineBreaker::Span> LineBreaker::break_lines(std::span<const LaidCharacter> characters,
                                                        float max_width) {
    std::vector<Span> lines;
    std::size_t first = 0;
    do {
        std::size_t last = line_end(characters, first, max_width);
        while (last > first && characters[last - 1].is_space) {
            --last;
        }
        lines.push_back({first, last});
        first = last;
        while (first < characters.size() && characters[first].is_space) {
            ++first;
        }
    } while (first < characters.size());
    return lines;
}

float LineBreaker::width(std::span<const LaidCharacter> characters, Span span) {
    return span.last > span.first ? characters[span.last - 1].end - characters[span.first].start : 0.0f;
}

}  // namespace foldwick
