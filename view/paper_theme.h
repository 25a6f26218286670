#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/colour.h"

namespace foldwick {

// The five scenery themes of the paper presentation and the choice of a mission's theme. A table with
// pure functions; no instances.
class PaperTheme {
public:
    // The light overlay's warm colour with the strengths of its glow and rays.
    struct Light {
        Colour warm;
        float glow = 0.0f;
        float rays = 0.0f;
    };

    // Everything a theme sets in the scenery.
    struct Record {
        // The theme's sub-folder of LAYER_ROOT; empty for the root itself.
        std::string dir;
        // The sky gradient, top to bottom.
        std::array<Colour, 3> sky;
        // Whether air that cannot be reached from the top or the sides counts as enclosed.
        bool caves = true;
        // The terrain palette by the terrain shader's colour names.
        std::map<std::string, Colour, std::less<>> terrain;
        // The grass blade colours.
        std::array<Colour, 4> grass;
        // Mixed into the lit side of each blade.
        Colour grass_light;
        Light light;
        // Whether lightning flashes.
        bool lightning = false;
        // The weather kind.
        std::string weather;
        // The weather particles' colours.
        std::vector<Colour> weather_colors;
        // The colours of terrain scraps.
        std::array<Colour, 5> scraps;
    };

    // The theme of each campaign chapter, chapter 0 first.
    static constexpr std::array<std::string_view, 4> BY_CHAPTER = {"louka", "les", "sopka", "bourka"};
    // The root folder of the layer images in the packaged data.
    static constexpr std::string_view LAYER_ROOT = "assets/origami/layers/";

    // Every theme by its name.
    static const std::map<std::string, Record, std::less<>> THEMES;
    // True when `name` is a theme's name.
    static bool is_theme(std::string_view name);
    // The theme of a chapter; "louka" outside the campaign's chapters.
    static std::string for_chapter(int chapter);
    // The level's own scenery when it names a theme, else its chapter's theme.
    static std::string for_mission(std::string_view scenery, int chapter);
    // The theme's record; louka's for a name that is no theme.
    static const Record& data(std::string_view name);
    // The folder of the theme's layer images and sky file, ending with a slash.
    static std::string layer_dir(std::string_view name);
    // The brightness of the lightning at a time in ticks, 0 to 1.
    static float lightning(double ticks);
};

}  // namespace foldwick
