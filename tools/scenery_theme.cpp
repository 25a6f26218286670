/*
 * Blends three sky colours down the screen, clamping rows outside the design range.
 */
#include "tools/scenery_theme.h"

#include <algorithm>

namespace foldwick {

PaperColour SceneryTheme::sky_at(double design_row) const {
    const double t = std::clamp(design_row / 1200.0, 0.0, 1.0);
    // The first blend ends at row 456 and the second at row 840; row 228 is halfway through the
    // first.
    if (t < 0.38) return PaperColour::from_hex(sky[0]).toward(PaperColour::from_hex(sky[1]), t / 0.38);
    if (t < 0.7)
        return PaperColour::from_hex(sky[1]).toward(PaperColour::from_hex(sky[2]), (t - 0.38) / 0.32);
    return PaperColour::from_hex(sky[2]);
}

}  // namespace foldwick
