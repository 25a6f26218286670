#pragma once

#include <cstdint>

namespace foldwick {

// A colour of the generated art, channels from 0 to 1 (they may stray past
// either end while shading; the writer clamps them).
struct PaperColour {
    double r;
    double g;
    double b;

    // From 0xRRGGBB.
    static PaperColour from_hex(std::uint32_t hex) {
        return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0};
    }
    PaperColour scaled(double factor) const { return {r * factor, g * factor, b * factor}; }
    PaperColour plus(double amount) const { return {r + amount, g + amount, b + amount}; }
    // Blended toward `other` by `share`, 0 keeping this colour, 1 giving `other`.
    PaperColour toward(const PaperColour& other, double share) const {
        return {r + (other.r - r) * share, g + (other.g - g) * share, b + (other.b - b) * share};
    }
};

}  // namespace foldwick
