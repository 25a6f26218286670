#pragma once

#include <vector>

#include "tools/card_canvas.h"
#include "tools/scenery_theme.h"

namespace foldwick {

// The five themes' backdrop layers: what each layer shows and in which colours.
// Every layer is 2048 pixels wide and tiles sideways. No instances.
struct SceneryBackdrop {
    static constexpr int WIDTH = 2048;

    // The five themes, the default (louka) first.
    static std::vector<SceneryTheme> themes();
    // The placement of a layer's image.
    static SceneryFrame frame(SceneryLayer layer);
    // Paints one layer of a theme.
    static CardCanvas paint(const SceneryTheme& theme, SceneryLayer layer);
};

}  // namespace foldwick
