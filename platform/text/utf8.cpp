/*
 * Converts between UTF-8 bytes and code points. Decoding takes the length from the lead byte, then
 * checks and adds one continuation byte at a time; encoding picks the length from the value.
 * Invalid input on either side becomes REPLACEMENT, so neither direction reports an error.
 */
#include "platform/text/utf8.h"

namespace foldwick {

namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The range the second byte must fall in, which rules out overlong forms,
// surrogates and values above U+10FFFF (the table in RFC 3629).
bool is_valid_second(unsigned char lead, unsigned char second) {
    switch (lead) {
        case 0xE0:
            return second >= 0xA0 && second <= 0xBF;
        case 0xED:
            return second >= 0x80 && second <= 0x9F;
        case 0xF0:
            return second >= 0x90 && second <= 0xBF;
        case 0xF4:
            return second >= 0x80 && second <= 0x8F;
        default:
            return is_continuation(second);
    }
}

// Returns 0 for bytes that can't start a multi-byte sequence: continuation bytes, 0xC0 and 0xC1,
// which would only begin overlong forms, and 0xF5 upwards, which would exceed U+10FFFF.
int sequence_length(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

}  // namespace

char32_t Utf8::next(std::string_view text, std::size_t& pos) {
    // `pos` must be below text.size(), as this byte is read unchecked.
    const auto lead = static_cast<unsigned char>(text[pos]);
    ++pos;
    if (lead < 0x80) {
        return lead;
    }
    const int length = sequence_length(lead);
    if (length == 0) {
        return REPLACEMENT;
    }
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For E2 82
    // AC the value goes from 0x2 to 0x82 to 0x20AC.
    char32_t value = lead & (0x7F >> length);
    for (int index = 1; index < length; ++index) {
        if (pos >= text.size()) {
            return REPLACEMENT;
        }
        const auto byte = static_cast<unsigned char>(text[pos]);
        const bool is_valid = index == 1 ? is_valid_second(lead, byte) : is_continuation(byte);
        if (!is_valid) {
            // `pos` still points at the offending byte, which is decoded afresh next: E2 41 gives
            // REPLACEMENT and then 'A'.
            return REPLACEMENT;
        }
        value = (value << 6) | (byte & 0x3F);
        ++pos;
    }
    return value;
}

std::u32string Utf8::decode(std::string_view text) {
    std::u32string characters;
    // Each character uses at least one byte, so the byte count is an upper bound.
    characters.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        characters.push_back(next(text, pos));
    }
    return characters;
}

void Utf8::append(std::string& out, char32_t character) {
    const bool is_surrogate = character >= 0xD800 && character <= 0xDFFF;
    if (is_surrogate || character > 0x10FFFF) {
        character = REPLACEMENT;
    }
    if (character < 0x80) {
        out.push_back(static_cast<char>(character));
    } else if (character < 0x800) {
        // U+00E9 becomes C3 A9: the top bits, 3, go into the lead and the low six, 0x29, into the
        // continuation byte.
        out.push_back(static_cast<char>(0xC0 | (character >> 6)));
        out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    } else if (character < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (character >> 12)));
        out.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (character >> 18)));
        out.push_back(static_cast<char>(0x80 | ((character >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    }
}

}  // namespace foldwick
