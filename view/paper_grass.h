#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/gfx/colour.h"
#include "platform/gfx/vec2.h"
#include "platform/gfx/vertex.h"
#include "sim/geometry.h"

namespace foldwick {

class Canvas;
class TerrainMask;

// Tufts of paper grass on the terrain's exposed surface as it was when the level was set up. A tuft stays
// while its pixel is still the top of solid ground, and its blades sway with the presentation time. Drawn in
// logic pixels (under the game plane's transform) as one batch of triangles, rebuilt only when the time or
// the grid changed. It reads the grid, which must outlive it, and never changes it.
class PaperGrass {
public:
    // The blade colours until a theme gives its own.
    static constexpr std::array<Colour, 4> COLORS = {
        Colour::from_rgba8(0x9a, 0x9a, 0x4e),
        Colour::from_rgba8(0xb5, 0xb4, 0x5e),
        Colour::from_rgba8(0x7c, 0x82, 0x40),
        Colour::from_rgba8(0x9a, 0xa4, 0x56),
    };
    // The colour mixed into each blade's lit side until a theme gives its own.
    static constexpr Colour LIGHT = Colour::from_rgba8(0xd8, 0xcf, 0x7e);
    // Tufts per 1000 surface points.
    static constexpr int DENSITY = 340;
    // The triangles of a five-point blade polygon.
    static constexpr std::array<std::uint32_t, 9> BLADE_INDICES = {0, 1, 4, 1, 3, 4, 1, 2, 3};
    // How much of the light colour the lit half of a blade takes.
    static constexpr float LIT_SHARE = 0.35f;

    // One tuft: its surface pixel and the seed its blades are shaped by.
    struct Tuft {
        int x = 0;
        int y = 0;
        int seed = 0;
        bool operator==(const Tuft&) const = default;
    };

    // The grid the tufts stand on.
    const TerrainMask* mask = nullptr;
    // The blade colours; none draws nothing.
    std::vector<Colour> colors{COLORS.begin(), COLORS.end()};
    // The colour mixed into the lit side of each blade.
    Colour light = LIGHT;
    // The presentation time in ticks.
    double time = 0.0;
    // The tufts, in surface order.
    std::vector<Tuft> tufts;

    // Plants the tufts on `surface` (the exposed surface points of `terrain`, row by row) and forgets the
    // last drawing.
    void setup(const TerrainMask& terrain, std::span<const Point> surface);
    // True while the tuft's pixel is solid with open air above it.
    bool tuft_visible(const Tuft& tuft) const;
    // How many blades a tuft has.
    static int blade_count(const Tuft& tuft) { return 2 + tuft.seed % 3; }
    // The tip of a tuft's blade now, in logic pixels.
    Vec2 blade_tip(const Tuft& tuft, int blade) const;
    // Makes the next drawing rebuild the blades, as after new colours.
    void queue_redraw() { _drawn_time.reset(); }
    // Rebuilds the blades when the time or the grid changed since the last build; true when it did.
    bool update_batch();
    // The blades' triangles as last built.
    std::span<const Vertex> vertices() const { return _vertices; }
    // The blades' triangle corners as last built.
    std::span<const std::uint32_t> indices() const { return _indices; }
    // Draws the blades, rebuilt first when needed.
    void draw(Canvas& canvas);

private:
    struct Blade {
        Vec2 root;
        Vec2 mid;
        Vec2 tip;
        float half_width;
        Colour colour;
    };

    Blade blade(const Tuft& tuft, int index) const;
    void add_polygon(const std::array<Vec2, 5>& points, Colour colour);

    std::vector<Vertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::optional<double> _drawn_time;
    int _drawn_version = -1;
};

}  // namespace foldwick
