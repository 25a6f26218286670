#pragma once

#include <cstdint>

#include "tools/card_canvas.h"
#include "tools/scenery_theme.h"

namespace foldwick {

// The drifters of a theme's sky: card clouds and the frames of a flapping bird
// (or bat). No instances.
struct SkyLifePainter {
    // Number of cloud images per theme.
    static constexpr int CLOUDS = 3;
    // Frames of a wing beat: wings up, level, down.
    static constexpr int FRAMES = 3;

    // Cloud number `index` of the theme.
    static CardCanvas cloud(const SceneryTheme& theme, int index);
    // Wing-beat frame number `frame` of the theme's flock.
    static CardCanvas flyer(const SceneryTheme& theme, int frame);
};

}  // namespace foldwick
