/*
 * Centres each visible child at its combined minimum size; a child larger than the box overhangs
 * it equally on both sides.
 */
#include "platform/ui/centre_box.h"

namespace foldwick::ui {

void CentreBox::arrange_children() {
    const FloatRect area = rect();
    for (const auto& child : children()) {
        if (!is_laid_out(*child)) continue;
        const Vec2 size = child->combined_min_size();
        child->apply_rect(
            {area.x + (area.w - size.x) * 0.5f, area.y + (area.h - size.y) * 0.5f, size.x, size.y});
    }
}

}  // namespace foldwick::ui
