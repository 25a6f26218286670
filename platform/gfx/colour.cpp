/*
 * Packs a colour into four bytes, R first in memory on any byte order, each clamped and rounded:
 * 0.5 gives 128.
 */
#include "platform/gfx/colour.h"

#include <algorithm>
#include <array>
#include <bit>

namespace foldwick {

namespace {

std::uint8_t to_byte(float channel) {
    return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

std::uint32_t Colour::packed() const {
    return std::bit_cast<std::uint32_t>(std::array<std::uint8_t, 4>{to_byte(r), to_byte(g), to_byte(b), to_byte(a)});
}

}  // namespace foldwick
