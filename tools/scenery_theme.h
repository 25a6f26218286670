#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tools/paper_colour.h"

namespace foldwick {

// The backdrop layers in the order they are drawn, back to front.
enum class SceneryLayer { SKY_DECOR, MOUNTAINS, MIDGROUND, NEAR };

// Where a layer's image lies on a 1200-row design screen at zoom 1: image row 0
// is at design row `top`; `haze` is the share of sky colour baked into it.
struct SceneryFrame {
    const char* name;
    int height;
    int top;
    double haze;
};

// One scenery theme's backdrop: its folder below the layer root ("" for the
// root), its sky and the colours of its sky life.
struct SceneryTheme {
    std::string name;
    std::string dir;
    std::array<std::uint32_t, 3> sky;
    // The level's earth and grass, for the previews.
    std::uint32_t terrain;
    std::uint32_t grass_top;
    std::uint32_t cloud;
    // Clouds as soft banks (false) or ragged torn card (true).
    bool torn_clouds;
    double cloud_opacity;
    std::uint32_t bird;
    // The flock is bats rather than birds.
    bool bats;
    std::uint32_t seed;

    // The sky's colour at a design row (0 to 1200), as the sky gradient draws it.
    PaperColour sky_at(double design_row) const;
};

}  // namespace foldwick
