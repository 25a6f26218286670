/*
 * Lays children out in a row or column along one axis. The minimum size adds up the children and
 * gaps along the axis and takes the largest child across it. Arranging first works out each
 * child's length, then places the children one after another, with any room left over going before
 * them according to the alignment. Changing the separation or alignment queues a new layout.
 */
#include "platform/ui/box.h"

#include <algorithm>

namespace foldwick::ui {

Box::Box(Axis axis) : _axis(axis) {}

float Box::separation() const { return _separation.value_or(look_constant("separation", 0.0f)); }

void Box::set_separation(float separation) {
    _separation = separation;
    queue_layout();
}

void Box::set_alignment(Align alignment) {
    _alignment = alignment;
    queue_layout();
}

Vec2 Box::content_min_size() const {
    const std::vector<Control*> items = laid_out_children();
    // The empty case is handled apart because size() - 1 would wrap around. Three children of 20,
    // 30 and 10 with a gap of 5 need 70.
    float along = items.empty() ? 0.0f : separation() * static_cast<float>(items.size() - 1);
    float across = 0.0f;
    for (const Control* item : items) {
        along += main(item->combined_min_size());
        across = std::max(across, cross(item->combined_min_size()));
    }
    return _axis == Axis::HORIZONTAL ? Vec2{along, across} : Vec2{across, along};
}

// Expanding children share the room by stretch ratio; one whose share falls short of
// its minimum keeps the minimum and leaves the share round again, until all fit.
std::vector<float> Box::lengths(const std::vector<Control*>& items, float room) const {
    std::vector<float> result(items.size());
    std::vector<bool> is_stretching(items.size());
    float stretch_room = room;
    float total_ratio = 0.0f;
    for (std::size_t index = 0; index < items.size(); ++index) {
        // The minimum stays here until the last loop, as the shares are tested against it.
        result[index] = main(items[index]->combined_min_size());
        is_stretching[index] = main_flags(*items[index]).expand;
        if (is_stretching[index]) {
            total_ratio += main_flags(*items[index]).stretch;
        } else {
            stretch_room -= result[index];
        }
    }
    // With room 100, equal ratios and minimums 60 and 10, the first share of 50 is too small, so
    // that child keeps 60 and the other gets 40. Another pass is needed because a smaller
    // remainder can undercut children that passed before. Each repeat has dropped at least one
    // child, so the loop ends.
    for (bool settled = false; !settled && total_ratio > 0.0f;) {
        settled = true;
        for (std::size_t index = 0; index < items.size(); ++index) {
            if (!is_stretching[index]) continue;
            const float share = stretch_room * main_flags(*items[index]).stretch / total_ratio;
            if (share >= result[index]) continue;
            is_stretching[index] = false;
            stretch_room -= result[index];
            total_ratio -= main_flags(*items[index]).stretch;
            settled = false;
        }
    }
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (is_stretching[index] && total_ratio > 0.0f)
            result[index] = stretch_room * main_flags(*items[index]).stretch / total_ratio;
    }
    return result;
}

void Box::arrange_children() {
    const std::vector<Control*> items = laid_out_children();
    if (items.empty()) return;
    const FloatRect area = rect();
    const float gap = separation();
    const float room = main({area.w, area.h}) - gap * static_cast<float>(items.size() - 1);
    const std::vector<float> sizes = lengths(items, room);
    float used = gap * static_cast<float>(items.size() - 1);
    for (float size : sizes) used += size;
    // Children that need more than the area leave no spare room; they start at its near edge and
    // run past the far one.
    const float spare = std::max(main({area.w, area.h}) - used, 0.0f);
    // In an area 200 long with 100 used, CENTRE starts at 50 and END at 100.
    float position = _alignment == Align::CENTRE ? spare * 0.5f : _alignment == Align::END ? spare : 0.0f;
    for (std::size_t index = 0; index < items.size(); ++index) {
        // Each cell spans the whole area across the axis.
        const FloatRect cell = _axis == Axis::HORIZONTAL
                                   ? FloatRect{area.x + position, area.y, sizes[index], area.h}
                                   : FloatRect{area.x, area.y + position, area.w, sizes[index]};
        fit_child(*items[index], cell);
        position += sizes[index] + gap;
    }
}

}  // namespace foldwick::ui
