#pragma once

#include <cstdint>
#include <vector>

#include "sim/geometry.h"

namespace foldwick {

// The destructible terrain of one level: one 4-byte cell per logic pixel
// (solid, steel, brick, special code). Every change raises `version` so that
// readers caching a picture of it know when to redraw.
class TerrainMask {
public:
    static constexpr int BYTES_PER_PIXEL = 4;
    static constexpr std::uint8_t ON = 255;

    // What an authored shape paints.
    enum class Kind : int { DIRT = 0, STEEL = 1, ERASE = 2, WATER = 3, LAVA = 4, ONE_WAY_LEFT = 5, ONE_WAY_RIGHT = 6 };

    // The code held in a cell's fourth byte.
    enum class Special : int { NONE = 0, WATER = 1, LAVA = 2, ONE_WAY_LEFT = 3, ONE_WAY_RIGHT = 4 };

    // Sizes below 1 are raised to 1; every cell starts empty.
    TerrainMask(int w, int h);

    int width() const { return _width; }
    int height() const { return _height; }
    // Raw cells, rows top to bottom; cell (x, y) starts at (y * width + x) * 4.
    const std::vector<std::uint8_t>& data() const { return _data; }
    int version() const { return _version; }

    // A fresh mask with the same size and bytes; its version starts at 0.
    TerrainMask copy() const;

    // The left and right edges are walls; above and below the grid is open.
    bool is_solid(int x, int y) const {
        if (x < 0 || x >= _width) return true;
        if (y < 0 || y >= _height) return false;
        return _data[cell_index(x, y)] != 0;
    }
    // Same edge rules as is_solid.
    bool is_steel(int x, int y) const {
        if (x < 0 || x >= _width) return true;
        if (y < 0 || y >= _height) return false;
        return _data[cell_index(x, y) + 1] != 0;
    }
    // The raw special code, whatever the solid byte says; NONE outside the grid.
    Special special_at(int x, int y) const;
    // WATER or LAVA in an empty cell, otherwise NONE.
    Special hazard_at(int x, int y) const;

    // Rectangle queries clip to the grid; cells outside count as empty.
    bool has_solid_in_rect(int x0, int y0, int w, int h) const;
    bool has_steel_in_rect(int x0, int y0, int w, int h) const;
    // Solid one-way cells that block travel in `dir` (+1 right, -1 left).
    bool has_one_way_against(int x0, int y0, int w, int h, int dir) const;

    // Erases every non-steel solid cell in the rectangle; true if any changed.
    bool erase_rect(int x0, int y0, int w, int h);
    // Erases every non-steel solid cell within `radius` of (cx, cy); true if any changed.
    bool erase_circle(int cx, int cy, int radius);
    // Lays builder bricks into the empty cells of row y from x_from to x_to (either order).
    void add_brick_row(int x_from, int x_to, int y);
    // Even-odd scanline fill sampled through each pixel's centre.
    void paint_polygon(const std::vector<FloatPoint>& points, Kind kind);

private:
    struct Clip {
        int x0, y0, x1, y1;  // inclusive; empty when x0 > x1 or y0 > y1
    };

    std::size_t cell_index(int x, int y) const {
        return (static_cast<std::size_t>(y) * _width + x) * BYTES_PER_PIXEL;
    }
    Clip clip(int x0, int y0, int w, int h) const;
    bool any_byte_in_rect(int x0, int y0, int w, int h, int byte) const;
    bool erase_cell(std::size_t index);
    void paint_span(int y, int x_from, int x_to, Kind kind);

    int _width;
    int _height;
    std::vector<std::uint8_t> _data;
    int _version = 0;
};

}  // namespace foldwick
