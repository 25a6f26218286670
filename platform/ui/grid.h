#pragma once

#include <optional>
#include <vector>

#include "platform/ui/control.h"

namespace foldwick::ui {

// Lays its visible children out in `columns` columns, row by row in child order.
// A column is as wide as its widest minimum, a row as high as its highest; the
// room left over is shared equally among the columns (rows) that hold a child whose
// flags expand horizontally (vertically). Each child sits in its cell by its size
// flags. Draws nothing.
//
// Theme: numbers "h_separation" and "v_separation" of its kind "Grid".
class Grid : public Control {
public:
    // An empty grid of `columns` columns (at least 1).
    explicit Grid(int columns = 1);

    // The number of columns.
    int columns() const { return _columns; }
    // Sets the number of columns (at least 1).
    void set_columns(int columns);
    // Sets the gaps between columns and between rows, in units.
    void set_separation(float horizontal, float vertical);

protected:
    std::string_view default_kind() const override { return "Grid"; }
    Vec2 content_min_size() const override;
    void arrange_children() override;

private:
    // Minimum widths of the columns and heights of the rows, and which of them expand.
    struct Tracks {
        std::vector<float> widths;
        std::vector<float> heights;
        std::vector<bool> is_column_expanding;
        std::vector<bool> is_row_expanding;
    };

    Tracks tracks(const std::vector<Control*>& items) const;
    float h_separation() const;
    float v_separation() const;

    int _columns;
    std::optional<float> _h_separation;
    std::optional<float> _v_separation;
};

}  // namespace foldwick::ui
