#pragma once

#include <optional>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/size_flags.h"

namespace foldwick::ui {

// Lays its visible children out left to right at their minimum widths and starts a
// new line when the next child would pass the right edge (a line holds at least one
// child). A line is as high as its highest child; its left-over width goes to its
// children that expand horizontally, or else the line sits at the start, middle or
// end. Each child sits in its line by its vertical size flags. Draws nothing.
//
// Minimum size: the widest child's minimum width, and the height of the lines at the
// width the row was last given (so its height settles in the root's repeated layout
// passes). Theme: numbers "h_separation" and "v_separation" of its kind "FlowRow".
class FlowRow : public Control {
public:
    // Sets the gaps between neighbours in a line and between lines, in units.
    void set_separation(float horizontal, float vertical);
    // Where a line without expanding children sits (FILL counts as BEGIN).
    void set_alignment(Align alignment);

protected:
    std::string_view default_kind() const override { return "FlowRow"; }
    Vec2 content_min_size() const override;
    void arrange_children() override;

private:
    // Children [first, last) of the laid-out children, and the line's height.
    struct Line {
        std::size_t first = 0;
        std::size_t last = 0;
        float height = 0.0f;
    };

    std::vector<Line> lines(const std::vector<Control*>& items, float width) const;
    void arrange_line(const std::vector<Control*>& items, const Line& line, float y);
    float h_separation() const;
    float v_separation() const;

    std::optional<float> _h_separation;
    std::optional<float> _v_separation;
    Align _alignment = Align::BEGIN;
};

}  // namespace foldwick::ui
