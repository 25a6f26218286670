#pragma once

#include "tools/paper_colour.h"

namespace foldwick {

// How one piece of cut card is coloured and lit on a `CardCanvas`; lengths are
// image pixels.
struct CardStyle {
    PaperColour colour{0.8, 0.8, 0.8};
    // Opacity of the card itself: below 1 for mist and veils.
    double opacity = 1.0;
    // Darkness of the soft shadow the piece casts down and to the right.
    double shadow = 0.28;
    double shadow_drop = 5.0;
    int shadow_blur = 4;
    // Light top-left edge and shaded bottom-right edge.
    double relief = 1.0;
    // Darkening from the piece's top down to `shade_depth` rows below it.
    double shade_down = 0.08;
    double shade_depth = 220.0;
    // Strength of the fibres and mottling of the card's surface.
    double fibre = 1.0;
    // A paler, fibrous rim along the cut, as on torn card; 0 for a clean cut.
    double rim = 0.0;
};

}  // namespace foldwick
