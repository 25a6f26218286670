#pragma once

#include <cstdint>
#include <string>

namespace foldwick {

// How one paper frame of the interface looks; lengths are texture pixels,
// colours 0xRRGGBB.
struct UiFrameStyle {
    std::string name;
    int width = 96;
    int height = 96;
    // Nine-slice border: everything that must not stretch lies within it.
    int margin = 24;
    std::uint32_t paper = 0xeadcc0;
    // Contrast of grain, mottling and fibres; 0 is flat paper.
    double fibre = 1.0;
    // Depth of the torn edge; 0 gives a cleanly cut edge.
    double tear = 0.0;
    // Length of the edge's waves.
    double wave = 16.0;
    double shadow_opacity = 0.3;
    double shadow_blur = 2.0;
    double shadow_drop = 2.0;
    // Strength of the raised, light top-left and shaded bottom-right rim.
    double fold = 1.0;
    // Width of a folded-down border all round, with a crease inside it; 0 for none.
    double bevel = 0.0;
    // Side of the folded-down top-right corner; 0 for none.
    double dog_ear = 0.0;
    // A line just inside the edge, drawn when its opacity is above 0.
    std::uint32_t rim = 0xe9a84e;
    double rim_opacity = 0.0;
    std::uint32_t seed = 1;
};

}  // namespace foldwick
