#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace foldwick {

// Decoding and encoding of UTF-8 text.
class Utf8 {
public:
    // Stands in for every byte sequence that is not valid UTF-8.
    static constexpr char32_t REPLACEMENT = 0xFFFD;

    // Decodes the character starting at `pos` and moves `pos` past it; an invalid
    // sequence yields REPLACEMENT and skips its longest malformed prefix (at least one byte).
    static char32_t next(std::string_view text, std::size_t& pos);
    // All characters of `text`, invalid sequences as REPLACEMENT.
    static std::u32string decode(std::string_view text);
    // Appends the UTF-8 bytes of `character` (REPLACEMENT for surrogates and values above U+10FFFF).
    static void append(std::string& out, char32_t character);
};

}  // namespace foldwick
