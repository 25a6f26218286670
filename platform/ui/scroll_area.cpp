/*
 * Scrolls a stack of children by placing them higher than the view. Wheel steps and drags end in
 * one clamped setter that asks for a new layout, and the layout measures the content, holds the
 * scroll to it and shifts the children. The scroll limit and the position bar both rest on the
 * content height stored by that layout, so they change only once it has run.
 */
#include "platform/ui/scroll_area.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/style_box.h"

namespace foldwick::ui {

ScrollArea::ScrollArea() { set_pointer_filter(PointerFilter::STOP); }

FloatRect ScrollArea::view() const {
    const StyleBox* box = look_style("panel");
    return box != nullptr ? box->content_rect(rect()) : rect();
}

float ScrollArea::max_scroll() const { return std::max(_content_height - view().h, 0.0f); }

void ScrollArea::set_scroll(float scroll) {
    const float held = std::clamp(scroll, 0.0f, max_scroll());
    if (held == _scroll) return;
    _scroll = held;
    queue_layout();
}

Vec2 ScrollArea::content_min_size() const {
    const StyleBox* box = look_style("panel");
    const Vec2 margins = box != nullptr ? box->min_size() : Vec2{};
    // Only the margins count towards the height, so a container may make the area shorter than its
    // content.
    return {stacked_min_size().x + margins.x, margins.y};
}

// The scroll is held to the new content height here, where it is known; no new
// layout is asked for, the rectangles below being placed with the held value.
void ScrollArea::arrange_children() {
    const FloatRect area = view();
    // Short content is stretched to the view, which makes the scroll limit 0. This must be set
    // before the clamp below, because the limit is computed from it.
    _content_height = std::max(stacked_min_size().y, area.h);
    _scroll = std::clamp(_scroll, 0.0f, max_scroll());
    stack_children({area.x, area.y - _scroll, area.w, _content_height});
}

bool ScrollArea::on_pointer(const PointerEvent& event) {
    if (event.is_wheel()) return scroll_by_wheel(event);
    if (event.kind == PointerEvent::Kind::PRESS && event.button == PointerButton::LEFT) {
        start_drag(event.position);
        return true;
    }
    if (event.kind == PointerEvent::Kind::RELEASE) {
        _is_dragging = false;
        return true;
    }
    if (event.kind == PointerEvent::Kind::MOTION && _is_dragging) {
        // Moving the pointer up scrolls further: a drag begun at y 100 with scroll 20 gives 50
        // when the pointer reaches y 70.
        set_scroll(_drag_from_scroll + _drag_from_y - event.position.y);
        return true;
    }
    return false;
}

bool ScrollArea::scroll_by_wheel(const PointerEvent& event) {
    if (event.button == PointerButton::WHEEL_UP) set_scroll(_scroll - WHEEL_STEP * event.steps);
    if (event.button == PointerButton::WHEEL_DOWN) set_scroll(_scroll + WHEEL_STEP * event.steps);
    // The step counts as used whenever there is something to scroll, even at either end; otherwise
    // it is left for an enclosing area.
    return max_scroll() > 0.0f;
}

bool ScrollArea::take_drag(const PointerEvent& motion, Vec2 press_position) {
    if (max_scroll() <= 0.0f || std::abs(motion.position.y - press_position.y) <= DRAG_THRESHOLD)
        return false;
    // The drag starts from the press, not from the current point, so the next motion also makes up
    // the distance spent reaching the threshold.
    start_drag(press_position);
    return true;
}

void ScrollArea::start_drag(Vec2 position) {
    _is_dragging = true;
    _drag_from_y = position.y;
    _drag_from_scroll = _scroll;
}

void ScrollArea::draw_self(Canvas& canvas) const {
    if (const StyleBox* box = look_style("panel")) box->draw(canvas, rect());
}

void ScrollArea::draw_over(Canvas& canvas) const {
    const StyleBox* grabber = look_style("grabber");
    if (grabber == nullptr || max_scroll() <= 0.0f) return;
    const FloatRect area = view();
    const float width = look_constant("grabber_width", 6.0f);
    // A view of 200 over content of 800 gets a bar 50 high, but never less than twice its width.
    const float height = std::max(area.h * area.h / _content_height, width * 2.0f);
    // The bar's free travel maps to the scroll range: with 150 units free, scroll 300 of 600 puts
    // it 75 down. The early return above keeps the divisor above 0.
    const float y = area.y + (area.h - height) * _scroll / max_scroll();
    grabber->draw(canvas, {area.x + area.w - width, y, width, height});
}

}  // namespace foldwick::ui
