/*
 * Opening builds a PopupList from the current items, places it against the button and hands it to
 * the root, so only the reference in `_list` stays here. A choice comes back through `choose`,
 * which selects before it emits, so listeners of `item_selected` already see the new index.
 */
#include "platform/ui/drop_down_button.h"

#include <algorithm>

#include "platform/ui/popup_list.h"
#include "platform/ui/root.h"

namespace foldwick::ui {

DropDownButton::DropDownButton() {
    pressed.connect([this] { open(); });
}

DropDownButton::~DropDownButton() {
    if (Control* list = _list.get()) list->destroy();
}

void DropDownButton::add_item(std::string text) {
    _items.push_back(std::move(text));
    if (_selected < 0) select(0);
}

void DropDownButton::clear_items() {
    _items.clear();
    select(-1);
}

void DropDownButton::select(int index) {
    _selected = index >= 0 && index < static_cast<int>(_items.size()) ? index : -1;
    set_text(_selected >= 0 ? _items[static_cast<std::size_t>(_selected)] : std::string{});
}

bool DropDownButton::is_open() const { return _list.get() != nullptr; }

void DropDownButton::open() {
    Root* owner = root();
    if (owner == nullptr || _items.empty() || is_open()) return;
    auto list = std::make_unique<PopupList>(_items);
    list->set_look_owner(*this);
    list->set_min_size({rect().w, 0.0f});
    list->update_min_sizes();
    const Vec2 size = list->combined_min_size();
    const Vec2 area = owner->size();
    // In an area 600 high, a list 100 high under a button at y 550 with height 30 would end at
    // 680, so it goes above, at y 450. When neither side has room it goes below.
    const bool fits_below = rect().y + rect().h + size.y <= area.y || rect().y < size.y;
    const float x = std::clamp(rect().x, 0.0f, std::max(area.x - size.x, 0.0f));
    const float y = fits_below ? rect().y + rect().h : rect().y - size.y;
    list->place({}, {x, y, x, y});
    // The lambda holds a bare `this`, so the life token is checked first and a choice made after
    // the button is gone is dropped.
    list->item_chosen.connect([this, alive = life()](int index) {
        if (!alive.expired()) choose(index);
    });
    _list = owner->open_popup(std::move(list), *this).reference();
}

void DropDownButton::choose(int index) {
    select(index);
    item_selected.emit(index);
}

}  // namespace foldwick::ui
