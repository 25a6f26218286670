/*
 * Holds the members as control references and resolves them on each query, so a destroyed button
 * drops out at once, even before it leaves.
 */
#include "platform/ui/button_group.h"

#include <algorithm>

#include "platform/ui/button.h"

namespace foldwick::ui {

Button* ButtonGroup::pressed_button() const {
    for (Button* button : buttons()) {
        if (button->is_pressed()) return button;
    }
    return nullptr;
}

std::vector<Button*> ButtonGroup::buttons() const {
    std::vector<Button*> living;
    for (const ControlRef& member : _members) {
        // The cast holds because members are added only by `join`, which takes a Button.
        if (Control* control = member.get()) living.push_back(static_cast<Button*>(control));
    }
    return living;
}

void ButtonGroup::join(const Button& button) { _members.push_back(button.reference()); }

void ButtonGroup::leave(const Button& button) { std::erase(_members, button.reference()); }

}  // namespace foldwick::ui
