#pragma once

#include <cstdint>

#include "platform/gfx/colour.h"
#include "platform/gfx/image.h"
#include "sim/terrain_mask.h"

namespace foldwick {

// The plain presentation's colouring of the terrain grid, done on the processor: each kind of cell gets
// a look of its own (speckled dirt with a lighter crust, riveted steel plates, bricks and mortar, rippled
// water, glowing lava, one-way walls tinted by direction and striped with arrows the way they can be
// tunnelled), and empty cells
// stay transparent. Depends only on the cells, so a changed grid is simply painted again.
class TerrainLook {
public:
    // The base colours of the kinds and their patterns.
    static constexpr Colour DIRT{0.55f, 0.36f, 0.2f, 1.0f};
    static constexpr Colour DIRT_CRUST{0.74f, 0.56f, 0.34f, 1.0f};
    static constexpr Colour STEEL{0.56f, 0.61f, 0.69f, 1.0f};
    static constexpr Colour STEEL_SEAM{0.33f, 0.36f, 0.43f, 1.0f};
    static constexpr Colour BRICK{0.82f, 0.36f, 0.2f, 1.0f};
    static constexpr Colour MORTAR{0.92f, 0.84f, 0.7f, 1.0f};
    static constexpr Colour WATER{0.18f, 0.42f, 0.82f, 0.88f};
    static constexpr Colour WATER_RIPPLE{0.45f, 0.68f, 0.95f, 0.9f};
    static constexpr Colour LAVA{0.93f, 0.3f, 0.06f, 1.0f};
    static constexpr Colour LAVA_GLOW{1.0f, 0.78f, 0.25f, 1.0f};
    // Each one-way direction has a tint of its own, so two walls side by side never look alike.
    static constexpr Colour ONE_WAY_LEFT{0.2f, 0.55f, 0.45f, 1.0f};
    static constexpr Colour ONE_WAY_LEFT_ARROW{0.68f, 0.93f, 0.78f, 1.0f};
    static constexpr Colour ONE_WAY_RIGHT{0.5f, 0.28f, 0.62f, 1.0f};
    static constexpr Colour ONE_WAY_RIGHT_ARROW{0.93f, 0.8f, 0.98f, 1.0f};
    // Arrows sit in tiles of this many columns and rows, every other row of tiles shifted by half a tile.
    static constexpr int ONE_WAY_TILE_WIDTH = 8;
    static constexpr int ONE_WAY_TILE_HEIGHT = 10;

    // Rows below a changed cell whose look depends on it (crusts and surfaces look two rows up).
    static constexpr int ROWS_AFFECTED_BELOW = 2;

    // The whole grid coloured into `image`, which is resized to the grid when it differs.
    static void paint(const TerrainMask& mask, Image& image);
    // Rows `first` to `last` inclusive coloured into `image`, which must already have the grid's size.
    static void paint_rows(const TerrainMask& mask, int first, int last, Image& image);
    // The colour of cell (x, y) of `mask`.
    static Colour cell_colour(const TerrainMask& mask, int x, int y);

private:
    static Colour dirt(const TerrainMask& mask, int x, int y);
    static Colour steel(int x, int y);
    static Colour brick(int x, int y);
    static Colour one_way(int x, int y, bool points_left);
    static Colour water(const TerrainMask& mask, int x, int y);
    static Colour lava(const TerrainMask& mask, int x, int y);
};

}  // namespace foldwick
