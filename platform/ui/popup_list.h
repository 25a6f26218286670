#pragma once

#include <string>
#include <vector>

#include "platform/core/signal.h"
#include "platform/ui/control.h"

namespace foldwick::ui {

// A list of text items shown in a pop-up (see Root::open_popup): the item under the
// pointer is highlighted, and releasing the left button over an item chooses it and
// closes the list.
//
// Theme kind "PopupList": styles "panel" (background) and "hover" (behind the item
// under the pointer; its content margins pad every item), colours "font_colour" and
// "font_hover_colour", font and font size.
class PopupList : public Control {
public:
    // Font size used when no look gives one, in units.
    static constexpr float DEFAULT_FONT_SIZE = 16.0f;

    // A list of `items`.
    explicit PopupList(std::vector<std::string> items);

    // The items.
    const std::vector<std::string>& items() const { return _items; }
    // The item under the pointer, or -1.
    int hovered_item() const { return _hovered_item; }
    // The item at `point` (root units), or -1.
    int item_at(Vec2 point) const;
    // Where item `index` lies, in root units.
    FloatRect item_rect(int index) const;

    // Emitted with the index of the item chosen, after the list was told to close.
    Signal<int> item_chosen;

    bool on_pointer(const PointerEvent& event) override;
    void on_hover_changed(bool hovered) override;

protected:
    std::string_view default_kind() const override { return "PopupList"; }
    Vec2 content_min_size() const override;
    void draw_self(Canvas& canvas) const override;

private:
    float font_size() const;
    float item_height() const;
    FloatRect list_rect() const;

    std::vector<std::string> _items;
    int _hovered_item = -1;
};

}  // namespace foldwick::ui
