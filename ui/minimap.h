#pragma once

#include <memory>

#include "platform/core/signal.h"
#include "platform/gfx/colour.h"
#include "platform/gfx/float_rect.h"
#include "platform/gfx/image.h"
#include "platform/gfx/vec2.h"
#include "platform/ui/control.h"

namespace foldwick {

class LevelSim;
class Texture;

// A small overview of the whole level below the top bar's right end: the terrain, water and lava sampled
// down, markers for traps, hatches, exits and every mimble, and a frame round the part the camera shows.
// Pressing or dragging on it asks for the camera to look there. Lives in HUD units.
class Minimap : public ui::Control {
public:
    // Largest size of the map image in screen pixels.
    static constexpr Vec2 MAX_SIZE{240.0f, 100.0f};
    // Frame round the map image.
    static constexpr float MARGIN = 6.0f;
    // Shortest time between two rebuilds of the map image, in seconds.
    static constexpr float REFRESH_SECONDS = 0.25f;
    // Gap between the minimap's right edge and the screen's.
    static constexpr float RIGHT_GAP = 14.0f;
    // Gap between the top bar and the minimap.
    static constexpr float TOP_GAP = 2.0f;
    // The colours of the map and its markers.
    static constexpr Colour DIRT{0.78f, 0.6f, 0.44f, 1.0f};
    static constexpr Colour STEEL{0.7f, 0.74f, 0.78f, 1.0f};
    static constexpr Colour WATER{0.36f, 0.6f, 0.86f, 1.0f};
    static constexpr Colour LAVA{0.93f, 0.42f, 0.18f, 1.0f};
    static constexpr Colour MIMBLE{0.97f, 0.93f, 0.84f, 1.0f};
    static constexpr Colour HATCH{0.4f, 0.82f, 0.45f, 1.0f};
    static constexpr Colour EXIT{1.0f, 0.84f, 0.32f, 1.0f};
    static constexpr Colour TRAP{0.78f, 0.36f, 0.84f, 1.0f};
    static constexpr Colour BACK{0.06f, 0.14f, 0.17f, 0.82f};

    // A hidden minimap; `top_bar_height` is the HUD's top bar in HUD units.
    explicit Minimap(float top_bar_height);
    ~Minimap() override;

    // The camera's view in logic pixels; an empty one draws no frame.
    FloatRect view_rect;
    // The player's minimap setting.
    bool enabled = true;
    // The HUD's scale.
    float ui_scale = 1.0f;
    // Asks for the camera to look at a logic point.
    Signal<Vec2> focus_requested;

    // Binds a simulation, sizes and places the map and samples it.
    void setup(const LevelSim& level_sim);
    // The simulation shown, or null.
    const LevelSim* sim() const { return _sim; }
    // One frame of `delta` seconds: rebuilds the image when the terrain changed, at most every
    // REFRESH_SECONDS.
    void update(float delta);
    // The map image's size in HUD units; (0, 0) before the first setup.
    Vec2 map_size() const;
    // The logic point under a point in the minimap's own coordinates, inside the level.
    Vec2 to_logic(Vec2 local) const;
    // Logic pixels per map pixel and HUD units per map pixel.
    int step() const { return _step; }
    float scale() const { return _scale; }
    // The sampled map image.
    const Image& image() const { return _image; }

    bool on_pointer(const ui::PointerEvent& event) override;
    void on_capture_lost() override { _dragging = false; }
    void draw_self(Canvas& canvas) const override;

private:
    void rebuild();
    Colour sample(int x, int y) const;
    const Texture* texture() const;

    const LevelSim* _sim = nullptr;
    float _top_bar_height;
    Image _image;
    mutable std::unique_ptr<Texture> _texture;
    mutable bool _uploaded = false;
    int _step = 1;
    float _scale = 1.0f;
    int _version = -1;
    float _since_rebuild = 0.0f;
    bool _dragging = false;
};

}  // namespace foldwick
