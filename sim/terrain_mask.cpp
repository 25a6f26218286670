/*
 * Stores terrain as one shared buffer per row and copies a row only when a mask that shares it is
 * about to write. Reads go straight to the cells, while rectangle work is first clipped to the
 * grid. Writers obtain their row through writable_row, the one place where sharing is undone, and
 * raise the version after the work is done. Erasing and bricklaying look at the old cell first;
 * painting replaces whole cells without looking.
 */
#include "sim/terrain_mask.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>

namespace foldwick {
namespace {

// Byte offsets within a cell. The inline readers in the header use the same offsets as plain
// numbers, so both must change together.
constexpr int SOLID_BYTE = 0;
constexpr int STEEL_BYTE = 1;
constexpr int BRICK_BYTE = 2;
constexpr int SPECIAL_BYTE = 3;

using Cell = std::array<std::uint8_t, TerrainMask::BYTES_PER_PIXEL>;

// The four bytes each Kind paints, indexed by Kind.
constexpr std::array<Cell, 7> PAINTED_CELLS = {{
    {TerrainMask::ON, 0, 0, static_cast<std::uint8_t>(TerrainMask::Special::NONE)},
    {TerrainMask::ON, TerrainMask::ON, 0, static_cast<std::uint8_t>(TerrainMask::Special::NONE)},
    {0, 0, 0, static_cast<std::uint8_t>(TerrainMask::Special::NONE)},
    {0, 0, 0, static_cast<std::uint8_t>(TerrainMask::Special::WATER)},
    {0, 0, 0, static_cast<std::uint8_t>(TerrainMask::Special::LAVA)},
    {TerrainMask::ON, 0, 0, static_cast<std::uint8_t>(TerrainMask::Special::ONE_WAY_LEFT)},
    {TerrainMask::ON, 0, 0, static_cast<std::uint8_t>(TerrainMask::Special::ONE_WAY_RIGHT)},
}};

// Converts a real to a column or row index without overflow, saturating far outside the grid.
int clamp_to_int(double value, int low, int high) {
    // The negated comparison is also true for NaN, which therefore becomes low instead of reaching
    // the cast.
    if (!(value >= low)) return low;
    if (value > high) return high;
    return static_cast<int>(value);
}

}  // namespace

// Every row of a new mask starts as the same empty row, taken apart when painted.
TerrainMask::TerrainMask(int w, int h)
    : _width(std::max(w, 1)),
      _height(std::max(h, 1)),
      _rows(static_cast<std::size_t>(_height), std::make_shared<std::uint8_t[]>(row_bytes())) {}

// Copies only the row pointers, so the cost grows with the height and not with the number of
// cells. The version is left out and takes its default of 0.
TerrainMask::TerrainMask(const TerrainMask& other)
    : _width(other._width), _height(other._height), _rows(other._rows) {}

std::vector<std::uint8_t> TerrainMask::bytes() const {
    std::vector<std::uint8_t> out;
    append_bytes(out);
    return out;
}

void TerrainMask::append_bytes(std::vector<std::uint8_t>& out) const {
    out.reserve(out.size() + row_bytes() * _height);
    for (const Row& row : _rows) out.insert(out.end(), row.get(), row.get() + row_bytes());
}

bool TerrainMask::shares_row_with(const TerrainMask& other, int y) const {
    // Compares pointers, not cells: false does not mean that the rows differ.
    return _width == other._width && y >= 0 && y < _height && y < other._height && _rows[y] == other._rows[y];
}

bool TerrainMask::operator==(const TerrainMask& other) const {
    if (_width != other._width || _height != other._height) return false;
    for (int y = 0; y < _height; ++y) {
        // A shared row is equal without being read, so comparing a mask with a recent copy touches
        // only the rows changed since.
        if (!shares_row_with(other, y) && std::memcmp(row(y), other.row(y), row_bytes()) != 0) return false;
    }
    return true;
}

bool TerrainMask::is_brick(int x, int y) const {
    if (x < 0 || x >= _width || y < 0 || y >= _height) return false;
    return cell(x, y)[BRICK_BYTE] != 0;
}

TerrainMask::Special TerrainMask::special_at(int x, int y) const {
    if (x < 0 || x >= _width || y < 0 || y >= _height) return Special::NONE;
    return static_cast<Special>(cell(x, y)[SPECIAL_BYTE]);
}

// A row held by this mask alone may be written in place. Copies on other threads
// give up their share with a release; the fence makes their reads of the row
// happen before this mask's writes.
std::uint8_t* TerrainMask::writable_row(int y) {
    Row& row = _rows[y];
    if (row.use_count() == 1) {
        std::atomic_thread_fence(std::memory_order_acquire);
        return row.get();
    }
    // The new buffer can stay uninitialised because the copy below fills all of it.
    Row own = std::make_shared_for_overwrite<std::uint8_t[]>(row_bytes());
    std::memcpy(own.get(), row.get(), row_bytes());
    // Drops this mask's share of the old row; the other copies keep it unchanged. Cell pointers
    // taken earlier from this row still point into the old buffer.
    row = std::move(own);
    return row.get();
}

TerrainMask::Clip TerrainMask::clip(int x0, int y0, int w, int h) const {
    // The ends lie before the starts, so loops over this clip do not run.
    if (w <= 0 || h <= 0) return {0, 0, -1, -1};
    // 64-bit ends so that huge rectangles cannot overflow.
    const long long x_end = static_cast<long long>(x0) + w - 1;
    const long long y_end = static_cast<long long>(y0) + h - 1;
    // For x0 = -3 and w = 5 the end is 1, leaving columns 0 to 1. A rectangle wholly outside comes
    // out with its start past its end, which is the empty form.
    return {std::max(x0, 0), std::max(y0, 0), static_cast<int>(std::min<long long>(x_end, _width - 1)),
            static_cast<int>(std::min<long long>(y_end, _height - 1))};
}

bool TerrainMask::any_byte_in_rect(int x0, int y0, int w, int h, int byte) const {
    const Clip c = clip(x0, y0, w, h);
    for (int y = c.y0; y <= c.y1; ++y) {
        for (int x = c.x0; x <= c.x1; ++x) {
            if (cell(x, y)[byte] != 0) return true;
        }
    }
    return false;
}

bool TerrainMask::has_solid_in_rect(int x0, int y0, int w, int h) const {
    return any_byte_in_rect(x0, y0, w, h, SOLID_BYTE);
}

bool TerrainMask::has_steel_in_rect(int x0, int y0, int w, int h) const {
    return any_byte_in_rect(x0, y0, w, h, STEEL_BYTE);
}

bool TerrainMask::has_one_way_against(int x0, int y0, int w, int h, int dir) const {
    // Travel to the right is stopped by cells that only let leftward travel through, and the
    // reverse.
    const auto blocking = static_cast<std::uint8_t>(dir > 0 ? Special::ONE_WAY_LEFT : Special::ONE_WAY_RIGHT);
    const Clip c = clip(x0, y0, w, h);
    for (int y = c.y0; y <= c.y1; ++y) {
        for (int x = c.x0; x <= c.x1; ++x) {
            const std::uint8_t* at = cell(x, y);
            // Erasing a cell leaves its special code in place, so the solid byte must be tested
            // too, or a dug one-way cell would go on blocking.
            if (at[SOLID_BYTE] != 0 && at[SPECIAL_BYTE] == blocking) return true;
        }
    }
    return false;
}

bool TerrainMask::erase_cell(int x, int y) {
    const std::uint8_t* at = cell(x, y);
    // Returning before writable_row matters: a cell that will not change must not cost a shared
    // row its sharing.
    if (at[SOLID_BYTE] == 0 || at[STEEL_BYTE] != 0) return false;
    std::uint8_t* erased = writable_row(y) + static_cast<std::size_t>(x) * BYTES_PER_PIXEL;
    // The special byte is kept, so liquid under an erased brick shows up again as a hazard.
    erased[SOLID_BYTE] = 0;
    erased[BRICK_BYTE] = 0;
    return true;
}

bool TerrainMask::erase_rect(int x0, int y0, int w, int h) {
    const Clip c = clip(x0, y0, w, h);
    bool changed = false;
    for (int y = c.y0; y <= c.y1; ++y) {
        for (int x = c.x0; x <= c.x1; ++x) {
            changed |= erase_cell(x, y);
        }
    }
    // One call raises the version at most once, however many cells it erased.
    if (changed) ++_version;
    return changed;
}

bool TerrainMask::erase_circle(int cx, int cy, int radius) {
    // Working in 64 bits keeps the bounds and the squared distances from overflowing for large
    // radii.
    const long long r = radius;
    const int y_from = static_cast<int>(std::max<long long>(cy - r, 0));
    const int y_to = static_cast<int>(std::min<long long>(cy + r, _height - 1));
    const int x_from = static_cast<int>(std::max<long long>(cx - r, 0));
    const int x_to = static_cast<int>(std::min<long long>(cx + r, _width - 1));
    bool changed = false;
    for (int y = y_from; y <= y_to; ++y) {
        for (int x = x_from; x <= x_to; ++x) {
            const long long dx = x - static_cast<long long>(cx);
            const long long dy = y - static_cast<long long>(cy);
            // The rim is included: for radius 2 the offset (2, 0) gives 4 <= 4 and is erased,
            // while (2, 1) gives 5 and stays.
            if (dx * dx + dy * dy <= r * r) changed |= erase_cell(x, y);
        }
    }
    if (changed) ++_version;
    return changed;
}

void TerrainMask::add_brick_row(int x_from, int x_to, int y) {
    if (y < 0 || y >= _height) return;
    const int first = std::max(std::min(x_from, x_to), 0);
    const int last = std::min(std::max(x_from, x_to), _width - 1);
    bool changed = false;
    for (int x = first; x <= last; ++x) {
        // Existing ground, steel included, is kept and does not become brick.
        if (cell(x, y)[SOLID_BYTE] != 0) continue;
        // Fetched inside the loop so that the row is taken apart only when a cell is really
        // filled.
        std::uint8_t* brick = writable_row(y) + static_cast<std::size_t>(x) * BYTES_PER_PIXEL;
        brick[SOLID_BYTE] = ON;
        brick[BRICK_BYTE] = ON;
        // Liquid stays under the brick and returns when it is erased; a one-way code would
        // turn the brick into a wall.
        if (brick[SPECIAL_BYTE] >= static_cast<std::uint8_t>(Special::ONE_WAY_LEFT)) {
            brick[SPECIAL_BYTE] = static_cast<std::uint8_t>(Special::NONE);
        }
        changed = true;
    }
    if (changed) ++_version;
}

void TerrainMask::paint_polygon(const std::vector<FloatPoint>& points, Kind kind) {
    const std::size_t n = points.size();
    if (n < 3) return;
    float min_y = points[0].y;
    float max_y = points[0].y;
    for (const FloatPoint& p : points) {
        min_y = std::min(min_y, p.y);
        max_y = std::max(max_y, p.y);
    }
    // The limits differ so that a polygon off the grid gives an empty range: one below it starts
    // at _height, one above it ends at -1.
    const int first_row = clamp_to_int(std::floor(static_cast<double>(min_y)), 0, _height);
    const int last_row = clamp_to_int(std::ceil(static_cast<double>(max_y)), -1, _height - 1);
    std::vector<float> crossings;
    for (int y = first_row; y <= last_row; ++y) {
        const double sy = y + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const FloatPoint& a = points[i];
            const FloatPoint& b = points[(i + 1) % n];
            // Counts an endpoint on the scan line as above it, so a line through a vertex where
            // the outline passes on downward is crossed once, not twice. Horizontal edges are
            // skipped as well, which keeps the division below from having a zero divisor.
            if ((a.y <= sy) == (b.y <= sy)) continue;
            const double x =
                a.x + ((sy - a.y) * (static_cast<double>(b.x) - a.x)) / (static_cast<double>(b.y) - a.y);
            crossings.push_back(static_cast<float>(x));
        }
        std::sort(crossings.begin(), crossings.end());
        // Sorted crossings are taken in pairs, entering and leaving; the gaps between pairs stay
        // unpainted, which makes the even-odd holes.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Picks the columns whose centres lie between the crossings: 2.3 and 5.7 give
            // ceil(1.8) = 2 to floor(5.2) = 5.
            const int x_from = clamp_to_int(std::ceil(crossings[i] - 0.5), 0, _width);
            const int x_to = clamp_to_int(std::floor(crossings[i + 1] - 0.5), -1, _width - 1);
            paint_span(y, x_from, x_to, kind);
        }
    }
    // Raised for any polygon of three or more points, even if no pixel centre fell inside it.
    ++_version;
}

void TerrainMask::paint_span(int y, int x_from, int x_to, Kind kind) {
    const int kind_index = static_cast<int>(kind);
    // Both this test and the empty-span test come before writable_row, so a call that paints
    // nothing leaves the row shared.
    if (kind_index < 0 || kind_index >= static_cast<int>(PAINTED_CELLS.size())) return;
    if (x_from > x_to) return;
    const Cell& painted = PAINTED_CELLS[kind_index];
    std::uint8_t* row = writable_row(y);
    for (int x = x_from; x <= x_to; ++x) {
        // All four bytes are replaced, so unlike erasing this overwrites steel, bricks and special
        // codes, and a later shape wins over an earlier one.
        std::copy(painted.begin(), painted.end(), row + static_cast<std::size_t>(x) * BYTES_PER_PIXEL);
    }
}

}  // namespace foldwick
