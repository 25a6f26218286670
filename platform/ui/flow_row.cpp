/*
 * Children are broken into lines by `lines`, which both measuring and arranging use, so the
 * reported height matches the placement when the width is the same. The minimum height depends on
 * the width last given, so it can change once the row has been laid out. `arrange_line` then
 * shares out each line's spare width or aligns the line as a whole.
 */
#include "platform/ui/flow_row.h"

#include <algorithm>
#include <limits>

namespace foldwick::ui {

void FlowRow::set_separation(float horizontal, float vertical) {
    _h_separation = horizontal;
    _v_separation = vertical;
    queue_layout();
}

void FlowRow::set_alignment(Align alignment) {
    _alignment = alignment;
    queue_layout();
}

float FlowRow::h_separation() const { return _h_separation.value_or(look_constant("h_separation", 0.0f)); }

float FlowRow::v_separation() const { return _v_separation.value_or(look_constant("v_separation", 0.0f)); }

std::vector<FlowRow::Line> FlowRow::lines(const std::vector<Control*>& items, float width) const {
    std::vector<Line> result;
    float x = 0.0f;
    for (std::size_t index = 0; index < items.size(); ++index) {
        const Vec2 minimum = items[index]->combined_min_size();
        // With width 100, a gap of 10 and minimums 40, 40 and 30, the second child ends at 90 and
        // the third would end at 130, so it opens a new line. The gap counts only between
        // neighbours. The test for an empty result gives the first child a line even when it is
        // too wide.
        const bool starts_line = result.empty() || x + h_separation() + minimum.x > width;
        if (starts_line) {
            result.push_back({index, index, 0.0f});
            x = minimum.x;
        } else {
            x += h_separation() + minimum.x;
        }
        result.back().last = index + 1;
        result.back().height = std::max(result.back().height, minimum.y);
    }
    return result;
}

// Before its first layout the row knows no width: its own minimum, or else one line.
Vec2 FlowRow::content_min_size() const {
    const std::vector<Control*> items = laid_out_children();
    float width = rect().w > 0.0f ? rect().w : min_size().x;
    // An infinite width is never passed, so every child lands on one line.
    if (width <= 0.0f) width = std::numeric_limits<float>::infinity();
    float widest = 0.0f;
    for (const Control* item : items) widest = std::max(widest, item->combined_min_size().x);
    const std::vector<Line> laid = lines(items, width);
    // The empty case is split off because `size() - 1` is unsigned and would wrap around.
    float height = laid.empty() ? 0.0f : v_separation() * static_cast<float>(laid.size() - 1);
    for (const Line& line : laid) height += line.height;
    return {widest, height};
}

void FlowRow::arrange_children() {
    const std::vector<Control*> items = laid_out_children();
    float y = rect().y;
    for (const Line& line : lines(items, rect().w)) {
        arrange_line(items, line, y);
        y += line.height + v_separation();
    }
}

void FlowRow::arrange_line(const std::vector<Control*>& items, const Line& line, float y) {
    // A line holds at least one child, so this subtraction cannot wrap.
    float used = h_separation() * static_cast<float>(line.last - line.first - 1);
    float ratios = 0.0f;
    for (std::size_t index = line.first; index < line.last; ++index) {
        used += items[index]->combined_min_size().x;
        if (items[index]->horizontal().expand) ratios += items[index]->horizontal().stretch;
    }
    // With 200 available and 140 used, 60 is spare; expanding children with stretch 1 and 2 get 20
    // and 40 of it. An overfull line has no spare, and its children keep their minimum widths.
    const float spare = std::max(rect().w - used, 0.0f);
    float x = rect().x;
    // Expanding children use up the spare width, so alignment matters only without them. Children
    // that expand with stretch 0 count as none, which also keeps the division below from dividing
    // by zero.
    if (ratios <= 0.0f)
        x += _alignment == Align::CENTRE ? spare * 0.5f : _alignment == Align::END ? spare : 0.0f;
    for (std::size_t index = line.first; index < line.last; ++index) {
        Control& item = *items[index];
        float width = item.combined_min_size().x;
        if (item.horizontal().expand && ratios > 0.0f) width += spare * item.horizontal().stretch / ratios;
        fit_child(item, {x, y, width, line.height});
        x += width + h_separation();
    }
}

}  // namespace foldwick::ui
