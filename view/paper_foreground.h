#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "platform/gfx/float_rect.h"
#include "platform/gfx/texture.h"

namespace foldwick {

class Canvas;
class LevelSim;
class PaperArtLoader;
class PaperCamera;

// Large leaf and fern clumps along the bottom of the screen in front of the level. They scroll faster than
// the level, sway a little, and turn translucent while an exit, a hatch or a mimble is behind them. They read
// the camera and the simulation, which must outlive them, and change neither.
class PaperForeground {
public:
    // The clump pictures, the same in every theme, relative to the packaged data.
    static constexpr std::array<const char*, 3> CLUMPS = {
        "assets/origami/layers/fg_leaves_teal.png",
        "assets/origami/layers/fg_leaves_rust.png",
        "assets/origami/layers/fg_fern_sage.png",
    };

    // One clump of the repeating layout.
    struct LayoutItem {
        // Index into CLUMPS.
        int image;
        // Offset from the period's start, in design pixels.
        float x_offset;
        // Size relative to the picture at the design height.
        float scale;
        // Whether it is drawn mirrored.
        bool mirrored;
    };

    // The clumps of one period.
    static constexpr std::array<LayoutItem, 5> LAYOUT = {{
        {0, 0.0f, 0.52f, false},
        {2, 900.0f, 0.42f, true},
        {1, 1900.0f, 0.46f, false},
        {2, 2700.0f, 0.4f, false},
        {0, 3500.0f, 0.48f, true},
    }};
    // Design pixels after which the layout repeats.
    static constexpr float PERIOD = 4300.0f;
    // How much faster than the level the clumps scroll.
    static constexpr float SCROLL_RATIO = 1.22f;
    // The power of the camera's zoom by which the clumps grow.
    static constexpr float ZOOM_EXPONENT = 0.18f;
    // A clump's opacity while something important is behind it.
    static constexpr float HIDDEN_ALPHA = 0.28f;
    // Opacity change per second of real time.
    static constexpr float FADE_SPEED = 3.0f;

    // One clump on screen.
    struct Clump {
        // Which clump: period number times 100 plus its layout item.
        int key;
        // Where it is drawn, in screen pixels.
        FloatRect rect;
        // Whether it is drawn mirrored.
        bool mirrored;
        // Index into CLUMPS.
        int image;
    };

    // The camera the clumps follow.
    const PaperCamera* camera = nullptr;
    // The simulation whose exits, hatches and mimbles make the clumps fade; none fades nothing.
    const LevelSim* sim = nullptr;
    // The presentation time in ticks.
    double time = 0.0;
    // Whether the clumps are drawn.
    bool visible = true;
    // The pictures by CLUMPS index; a missing one is not drawn.
    std::array<std::shared_ptr<const Texture>, CLUMPS.size()> images;

    // Loads the CLUMPS pictures.
    void load_clumps(PaperArtLoader& art);
    // The clumps that reach the screen now, in drawing order.
    std::vector<Clump> clump_rects() const;
    // Fades each clump on screen towards its opacity over `delta` seconds of real time.
    void update(double delta);
    // A clump's current opacity; 1 for one never faded.
    float opacity(int key) const;
    // Draws the clumps on screen, each leaning by its sway.
    void draw(Canvas& canvas) const;

private:
    bool is_busy(const FloatRect& rect) const;

    std::map<int, float> _opacity;
};

}  // namespace foldwick
