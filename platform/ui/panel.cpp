/*
 * Resolves one background box, the panel's own or else the look's, and uses it alike for minimum
 * size, child area and drawing.
 */
#include "platform/ui/panel.h"

#include "platform/ui/style_box.h"

namespace foldwick::ui {

Panel::Panel() { set_pointer_filter(PointerFilter::STOP); }

void Panel::set_style(std::shared_ptr<const StyleBox> style) {
    _style = std::move(style);
    // Another box can have other content margins, which change the minimum size and the children's
    // area.
    queue_layout();
}

const StyleBox* Panel::style() const { return _style ? _style.get() : look_style("panel"); }

Vec2 Panel::content_min_size() const {
    const StyleBox* box = style();
    return stacked_min_size() + (box != nullptr ? box->min_size() : Vec2{});
}

void Panel::arrange_children() {
    const StyleBox* box = style();
    stack_children(box != nullptr ? box->content_rect(rect()) : rect());
}

void Panel::draw_self(Canvas& canvas) const {
    if (const StyleBox* box = style()) box->draw(canvas, rect());
}

}  // namespace foldwick::ui
