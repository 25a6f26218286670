/*
 * `tracks` measures each column and row from the children's minimums, and both the minimum size
 * and the arrangement start from its result. Arranging then widens the expanding tracks by the
 * room left over and walks the cells row by row, handing each child its cell. Children are matched
 * to cells by index alone, so hidden ones leave no hole.
 */
#include "platform/ui/grid.h"

#include <algorithm>
#include <numeric>

namespace foldwick::ui {

namespace {

// Spreads `spare` equally over the expanding tracks.
void share_out(std::vector<float>& sizes, const std::vector<bool>& is_expanding, float spare) {
    const auto count = std::count(is_expanding.begin(), is_expanding.end(), true);
    // Too little room gives a negative `spare`; the tracks then keep their minimums and the grid
    // runs past its rectangle. With 30 spare and two expanding tracks, each gains 15.
    if (count == 0 || spare <= 0.0f) return;
    for (std::size_t index = 0; index < sizes.size(); ++index) {
        if (is_expanding[index]) sizes[index] += spare / static_cast<float>(count);
    }
}

float total(const std::vector<float>& sizes, float gap) {
    // Gaps lie only between tracks, one fewer than the tracks; the early return keeps the unsigned
    // `size() - 1` from wrapping.
    if (sizes.empty()) return 0.0f;
    return std::accumulate(sizes.begin(), sizes.end(), 0.0f) + gap * static_cast<float>(sizes.size() - 1);
}

}  // namespace

Grid::Grid(int columns) : _columns(std::max(columns, 1)) {}

void Grid::set_columns(int columns) {
    _columns = std::max(columns, 1);
    queue_layout();
}

void Grid::set_separation(float horizontal, float vertical) {
    _h_separation = horizontal;
    _v_separation = vertical;
    queue_layout();
}

float Grid::h_separation() const { return _h_separation.value_or(look_constant("h_separation", 0.0f)); }

float Grid::v_separation() const { return _v_separation.value_or(look_constant("v_separation", 0.0f)); }

Grid::Tracks Grid::tracks(const std::vector<Control*>& items) const {
    // Columns that no child reaches are left out, so they add no gaps: two children in a grid of
    // five columns make two columns and one gap.
    const std::size_t columns = std::min<std::size_t>(static_cast<std::size_t>(_columns), items.size());
    // Rounds up so that a partly filled last row counts: 7 children in 3 columns give (7 + 2) / 3
    // = 3 rows. With no children there are no columns, and the division is skipped.
    const std::size_t rows = columns == 0 ? 0 : (items.size() + columns - 1) / columns;
    Tracks result{std::vector<float>(columns), std::vector<float>(rows), std::vector<bool>(columns),
                  std::vector<bool>(rows)};
    for (std::size_t index = 0; index < items.size(); ++index) {
        const std::size_t column = index % columns;
        const std::size_t row = index / columns;
        const Vec2 minimum = items[index]->combined_min_size();
        result.widths[column] = std::max(result.widths[column], minimum.x);
        result.heights[row] = std::max(result.heights[row], minimum.y);
        // One expanding child is enough to make its whole column expand; the same holds for rows.
        if (items[index]->horizontal().expand) result.is_column_expanding[column] = true;
        if (items[index]->vertical().expand) result.is_row_expanding[row] = true;
    }
    return result;
}

Vec2 Grid::content_min_size() const {
    const Tracks sizes = tracks(laid_out_children());
    return {total(sizes.widths, h_separation()), total(sizes.heights, v_separation())};
}

void Grid::arrange_children() {
    const std::vector<Control*> items = laid_out_children();
    if (items.empty()) return;
    Tracks sizes = tracks(items);
    const FloatRect area = rect();
    // The leftover is worked out from the minimum sizes before `share_out` changes them.
    share_out(sizes.widths, sizes.is_column_expanding, area.w - total(sizes.widths, h_separation()));
    share_out(sizes.heights, sizes.is_row_expanding, area.h - total(sizes.heights, v_separation()));
    const std::size_t columns = sizes.widths.size();
    float y = area.y;
    for (std::size_t row = 0; row < sizes.heights.size(); ++row) {
        float x = area.x;
        // The second condition ends the last row early when it is not full.
        for (std::size_t column = 0; column < columns && row * columns + column < items.size(); ++column) {
            fit_child(*items[row * columns + column], {x, y, sizes.widths[column], sizes.heights[row]});
            x += sizes.widths[column] + h_separation();
        }
        y += sizes.heights[row] + v_separation();
    }
}

}  // namespace foldwick::ui
