/*
 * Places a trap's trigger rectangle relative to a cell and draws it for the editor from the same
 * calculation.
 */
#include "level_tools/mimble_trap.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace foldwick {

namespace {

// Markers far outside any level must not overflow the rectangle's corner.
int saturate(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void MimbleTrap::set_trigger_size(Point size) { _trigger_size = {std::max(size.x, 1), std::max(size.y, 1)}; }

Rect MimbleTrap::trigger_rect(Point cell) const {
    // Worked in 64 bits because marker_cell may saturate at the int limits. With cell (100, 50)
    // and size 10 by 10 the corner is (95, 40), so the rectangle covers columns 95 to 104 and rows
    // 40 to 49, ending just above the cell's row.
    const std::int64_t left = static_cast<std::int64_t>(cell.x) - _trigger_size.x / 2;
    const std::int64_t top = static_cast<std::int64_t>(cell.y) - _trigger_size.y;
    return {saturate(left), saturate(top), _trigger_size.x, _trigger_size.y};
}

MarkerDrawing MimbleTrap::editor_drawing() const {
    // Cell (0, 0) gives the rectangle in the marker's own coordinates.
    const Rect rect = trigger_rect({0, 0});
    const LevelColour plant = {0.5f, 0.58f, 0.3f, 1.0f};
    MarkerDrawing drawing;
    drawing.boxes = {{{static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
                       static_cast<float>(rect.h)},
                      {0.85f, 0.3f, 0.25f, 0.35f}}};
    drawing.lines = {{{0.0f, 0.0f}, {0.0f, -3.0f}, plant, 1.0f}};
    drawing.circles = {{{-2.5f, -6.0f}, 3.0f, plant}, {{2.5f, -6.0f}, 3.0f, plant}};
    return drawing;
}

}  // namespace foldwick
