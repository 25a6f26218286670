#pragma once

#include <string>
#include <vector>

namespace foldwick {

// One colour of an icon: SVG shapes without paint of their own, filled (and,
// where they give a stroke width, stroked) in that colour.
struct UiIconLayer {
    std::string colour;
    double opacity = 1.0;
    std::string shapes;
};

// An interface icon on a 64 by 64 view box. A solid icon is a piece of cut
// paper: it casts a shadow and its top-left half catches the light of a fold.
struct UiIcon {
    std::string name;
    bool solid = true;
    std::vector<UiIconLayer> layers;
};

}  // namespace foldwick
