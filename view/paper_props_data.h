#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/vec2.h"

namespace foldwick {

// The props file: where each prop image sits on its position and how the hatch's supports and the
// trap's jaws attach. A "scale" is image pixels per logic pixel; the other values are logic pixels.
struct PaperPropsData {
    // One plant image: its path relative to assets/origami/ and the point placed on the plant's root.
    struct Plant {
        std::string texture;
        Vec2 anchor;
    };

    struct Hatch {
        float scale = 1.0f;
        Vec2 anchor;
        // The top of each post, relative to the hatch position.
        std::vector<Vec2> posts;
        float ladder_x = 0.0f;
    };

    struct Trap {
        float scale = 1.0f;
        Vec2 anchor;
        // The jaws' hinge relative to the trap position.
        Vec2 hinge;
        // The point of the jaw image that sits on the hinge.
        Vec2 lobe_pivot;
    };

    struct Exit {
        float scale = 1.0f;
        Vec2 anchor;
        // The flag's top-left corner relative to the exit position.
        Vec2 pole_top;
    };

    // The default plants (the meadow's), at least one.
    std::vector<Plant> plants;
    // Plants of other scenery themes, by theme name; a theme not listed shows the default plants.
    std::map<std::string, std::vector<Plant>> theme_plants;
    Hatch hatch;
    Trap trap;
    Exit exit;

    // The plants a theme shows.
    const std::vector<Plant>& plants_of(const std::string& theme) const;

    // The file's contents, or empty data and "<place>: <what is wrong>" in `error`.
    static PaperPropsData parse(std::string_view text, std::string& error);
};

}  // namespace foldwick
