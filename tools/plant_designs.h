#pragma once

#include <string>
#include <vector>

#include "tools/prop_art.h"

namespace foldwick {

// The decorative plants that stand along the open ground, four or more for the look of each scenery
// theme, in logic pixels around the root, drawn at the props' scale. No instances.
class PlantDesigns {
public:
    // The theme names, the default (meadow) first.
    static const std::vector<std::string>& themes();
    // The plants of `theme`, each named after the theme and the plant.
    static std::vector<PropArt> plants(const std::string& theme);
};

}  // namespace foldwick
