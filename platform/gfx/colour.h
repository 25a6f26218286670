#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace foldwick {

// A straight-alpha colour with channels from 0 to 1.
struct Colour {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    // The colour from 8-bit channels.
    static constexpr Colour from_rgba8(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // The same colour with another opacity.
    constexpr Colour with_alpha(float alpha) const { return {r, g, b, alpha}; }
    // The channels multiplied one by one, as a texture sample is modulated.
    constexpr Colour operator*(const Colour& other) const {
        return {r * other.r, g * other.g, b * other.b, a * other.a};
    }
    // Packs the channels, clamped, as bytes R, G, B, A in memory order (the vertex colour).
    std::uint32_t packed() const {
        return std::bit_cast<std::uint32_t>(
            std::array<std::uint8_t, 4>{to_byte(r), to_byte(g), to_byte(b), to_byte(a)});
    }

    constexpr bool operator==(const Colour&) const = default;

private:
    static std::uint8_t to_byte(float channel) {
        return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
};

}  // namespace foldwick
