/*
 * Measures, draws and hit-tests a column of equally tall text rows. The row height comes from the
 * look's font and "hover" box and is shared by all three jobs, so they agree. Pointer events first
 * refresh the hovered row; a left release over a row then closes the list and emits that row's
 * index.
 */
#include "platform/ui/popup_list.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/canvas.h"
#include "platform/text/font.h"
#include "platform/text/text_renderer.h"
#include "platform/ui/root.h"
#include "platform/ui/style_box.h"

namespace foldwick::ui {

PopupList::PopupList(std::vector<std::string> items) : _items(std::move(items)) {
    set_pointer_filter(PointerFilter::STOP);
}

float PopupList::font_size() const { return look_font_size(DEFAULT_FONT_SIZE); }

float PopupList::item_height() const {
    const Font* font = look_font();
    const StyleBox* hover = look_style("hover");
    // With neither font nor hover box a row is 0 high, which item_at() must catch before dividing.
    const float line = font != nullptr ? font->line_metrics(font_size()).line_height : 0.0f;
    return line + (hover != nullptr ? hover->min_size().y : 0.0f);
}

FloatRect PopupList::list_rect() const {
    const StyleBox* panel = look_style("panel");
    return panel != nullptr ? panel->content_rect(rect()) : rect();
}

FloatRect PopupList::item_rect(int index) const {
    const FloatRect list = list_rect();
    return {list.x, list.y + item_height() * static_cast<float>(index), list.w, item_height()};
}

int PopupList::item_at(Vec2 point) const {
    const FloatRect list = list_rect();
    if (!list.contains(point) || item_height() <= 0.0f) return -1;
    // With rows 20 high and the list starting at y 100, a point at y 145 gives floor(45 / 20) = 2.
    // If there are only two items, that is past the last row and gives -1.
    const int index = static_cast<int>(std::floor((point.y - list.y) / item_height()));
    return index < static_cast<int>(_items.size()) ? index : -1;
}

Vec2 PopupList::content_min_size() const {
    const Font* font = look_font();
    const StyleBox* panel = look_style("panel");
    const StyleBox* hover = look_style("hover");
    float widest = 0.0f;
    for (const std::string& item : _items) {
        if (font != nullptr) widest = std::max(widest, font->measure(item, font_size()));
    }
    const float padding = hover != nullptr ? hover->min_size().x : 0.0f;
    const Vec2 frame = panel != nullptr ? panel->min_size() : Vec2{};
    // The highlight's vertical padding is already in item_height(), so only its horizontal padding
    // is added here.
    return {widest + padding + frame.x, item_height() * static_cast<float>(_items.size()) + frame.y};
}

bool PopupList::on_pointer(const PointerEvent& event) {
    _hovered_item = item_at(event.position);
    if (event.kind != PointerEvent::Kind::RELEASE || event.button != PointerButton::LEFT) {
        // Accepting the left press makes the root capture this list, so the release comes back
        // here even if the pointer has left it.
        return event.kind == PointerEvent::Kind::PRESS && event.button == PointerButton::LEFT;
    }
    const int chosen = _hovered_item;
    // A release off the rows is consumed but leaves the list open.
    if (chosen < 0) return true;
    destroy();
    item_chosen.emit(chosen);
    return true;
}

void PopupList::on_hover_changed(bool hovered) {
    if (!hovered) _hovered_item = -1;
}

void PopupList::draw_self(Canvas& canvas) const {
    if (const StyleBox* panel = look_style("panel")) panel->draw(canvas, rect());
    const Font* font = look_font();
    const StyleBox* hover = look_style("hover");
    const Colour normal = look_colour("font_colour", {});
    const Colour highlighted = look_colour("font_hover_colour", normal);
    for (int index = 0; index < static_cast<int>(_items.size()); ++index) {
        const FloatRect item = item_rect(index);
        const bool is_hovered_item = index == _hovered_item;
        // The highlight needs no font, so it is drawn before the check that guards the text.
        if (is_hovered_item && hover != nullptr) hover->draw(canvas, item);
        Root* owner = root();
        if (font == nullptr || owner == nullptr) continue;
        const FloatRect text = hover != nullptr ? hover->content_rect(item) : item;
        const Vec2 origin{text.x, text.y + font->line_metrics(font_size()).baseline};
        owner->text_renderer(*font).draw_line(canvas, _items[static_cast<std::size_t>(index)], origin,
                                              font_size(), is_hovered_item ? highlighted : normal);
    }
}

}  // namespace foldwick::ui
