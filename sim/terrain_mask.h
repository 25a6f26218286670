#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sim/geometry.h"

namespace foldwick {

// The destructible terrain of one level: one 4-byte cell per logic pixel
// (solid, steel, brick, special code). Every change raises `version` so that
// readers caching a picture of it know when to redraw.
//
// A plain value, cheap to copy: copies share the storage of each row until one
// of them changes a cell of it, and then that one first takes a row of its own.
// A change to one copy never shows in another.
class TerrainMask {
public:
    static constexpr int BYTES_PER_PIXEL = 4;
    static constexpr std::uint8_t ON = 255;

    // What an authored shape paints.
    enum class Kind : int {
        DIRT = 0,
        STEEL = 1,
        ERASE = 2,
        WATER = 3,
        LAVA = 4,
        ONE_WAY_LEFT = 5,
        ONE_WAY_RIGHT = 6
    };

    // The code held in a cell's fourth byte.
    enum class Special : int { NONE = 0, WATER = 1, LAVA = 2, ONE_WAY_LEFT = 3, ONE_WAY_RIGHT = 4 };

    // Sizes below 1 are raised to 1; every cell starts empty.
    TerrainMask(int w, int h);
    // A copy starts at version 0: nobody has drawn it yet.
    TerrainMask(const TerrainMask& other);
    TerrainMask& operator=(const TerrainMask&) = default;
    TerrainMask(TerrainMask&&) = default;
    TerrainMask& operator=(TerrainMask&&) = default;

    int width() const { return _width; }
    int height() const { return _height; }
    // The raw cells of row y (0 <= y < height), width * 4 bytes; cell x starts at x * 4.
    // Valid until this mask changes or goes.
    const std::uint8_t* row(int y) const { return _rows[y].get(); }
    // Every raw cell, rows top to bottom; cell (x, y) starts at (y * width + x) * 4.
    std::vector<std::uint8_t> bytes() const;
    // Appends the same bytes as `bytes` to `out`.
    void append_bytes(std::vector<std::uint8_t>& out) const;
    // Whether both masks hold row y in the same storage, so that its cells are certainly
    // equal; rows changed in either since they were copied are not shared.
    bool shares_row_with(const TerrainMask& other, int y) const;
    int version() const { return _version; }

    // A fresh mask with the same size and bytes; its version starts at 0.
    TerrainMask copy() const { return *this; }
    // The same size and cells; the version, a counter for readers, does not count.
    bool operator==(const TerrainMask& other) const;

    // The left and right edges are walls; above and below the grid is open.
    bool is_solid(int x, int y) const {
        if (x < 0 || x >= _width) return true;
        if (y < 0 || y >= _height) return false;
        return cell(x, y)[0] != 0;
    }
    // Same edge rules as is_solid.
    bool is_steel(int x, int y) const {
        if (x < 0 || x >= _width) return true;
        if (y < 0 || y >= _height) return false;
        return cell(x, y)[1] != 0;
    }
    // Whether a builder laid the cell; false outside the grid.
    bool is_brick(int x, int y) const;
    // The raw special code, whatever the solid byte says; NONE outside the grid.
    Special special_at(int x, int y) const;
    // WATER or LAVA in an empty cell, otherwise NONE. Asked for every mimble on every tick.
    Special hazard_at(int x, int y) const {
        if (x < 0 || x >= _width || y < 0 || y >= _height) return Special::NONE;
        const std::uint8_t* at = cell(x, y);
        if (at[0] != 0) return Special::NONE;
        const auto code = static_cast<Special>(at[3]);
        return code > Special::LAVA ? Special::NONE : code;
    }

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

    // One row's cells; shared by every copy that has not changed it.
    using Row = std::shared_ptr<std::uint8_t[]>;

    const std::uint8_t* cell(int x, int y) const {
        return _rows[y].get() + static_cast<std::size_t>(x) * BYTES_PER_PIXEL;
    }
    std::size_t row_bytes() const { return static_cast<std::size_t>(_width) * BYTES_PER_PIXEL; }
    // Row y's cells for writing, taken apart from every copy first if shared.
    std::uint8_t* writable_row(int y);
    Clip clip(int x0, int y0, int w, int h) const;
    bool any_byte_in_rect(int x0, int y0, int w, int h, int byte) const;
    bool erase_cell(int x, int y);
    void paint_span(int y, int x_from, int x_to, Kind kind);

    int _width;
    int _height;
    std::vector<Row> _rows;
    int _version = 0;
};

}  // namespace foldwick
