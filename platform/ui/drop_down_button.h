#pragma once

#include <string>
#include <vector>

#include "platform/core/signal.h"
#include "platform/ui/button.h"

namespace foldwick::ui {

class PopupList;

// A button showing the selected one of its items; pressing it opens a pop-up list
// of the items below it (above it when there is no room below), at least as wide as
// the button, and choosing an item there selects it.
//
// Theme kind "DropDownButton" with the items of a Button; the list reads "PopupList".
class DropDownButton : public Button {
public:
    DropDownButton();
    ~DropDownButton() override;

    // Appends an item.
    void add_item(std::string text);
    // Removes every item; nothing is selected then.
    void clear_items();
    // The items, in order.
    const std::vector<std::string>& items() const { return _items; }
    // The selected item, or -1.
    int selected() const { return _selected; }
    // Selects item `index` (-1 for none) without emitting `item_selected`.
    void select(int index);
    // True while the button's list is open.
    bool is_open() const;

    // Emitted with the index of an item chosen in the list.
    Signal<int> item_selected;

protected:
    std::string_view default_kind() const override { return "DropDownButton"; }

private:
    void open();
    void choose(int index);

    std::vector<std::string> _items;
    int _selected = -1;
    ControlRef _list;
};

}  // namespace foldwick::ui
