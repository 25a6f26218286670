#pragma once

#include "sim/level_sim.h"
#include "tools/rgba_image.h"

namespace foldwick {

// A plain picture of a running level for authors and reviewers: terrain kinds in
// distinct colours, hatches, exits and traps marked, mimbles coloured by state.
class LevelPicture {
public:
    // Largest side of a picture worth writing, in pixels.
    static constexpr int MAX_SIDE = 16384;

    // `scale` screen pixels per logic pixel, at least 1.
    static RgbaImage render(const LevelSim& sim, int scale);
    // The colour of a terrain cell as drawn, from its four bytes.
    static RgbaImage::Colour terrain_colour(const TerrainMask& mask, int x, int y);
    // The colour of a mimble's mark.
    static RgbaImage::Colour state_colour(State state);
};

}  // namespace foldwick
