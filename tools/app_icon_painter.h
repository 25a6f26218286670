#pragma once

#include <array>
#include <string>

namespace foldwick {

// The game's icon: a mimble folded from orange card on a square of sky-blue card, drawn as vectors at each
// size so that the small ones stay crisp. Deterministic.
class AppIconPainter {
public:
    // The sides the desktop asks for, in pixels.
    static constexpr std::array<int, 8> SIZES = {16, 24, 32, 48, 64, 128, 256, 512};

    // Draws the icon `side` pixels square into a PNG at `path`; false when it cannot be written.
    static bool write_png(int side, const std::string& path);
};

}  // namespace foldwick
