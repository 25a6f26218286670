/*
 * A change of chain is worked out as two differences, those who left and those who entered, so
 * controls in both chains hear nothing. Going from A, B, C to D, B, C tells only A and D.
 */
#include "platform/ui/hover_set.h"

#include <algorithm>

#include "platform/ui/control.h"

namespace foldwick::ui {

namespace {

// The references of `from` that `other` lacks.
std::vector<ControlRef> missing_in(const std::vector<ControlRef>& from,
                                   const std::vector<ControlRef>& other) {
    std::vector<ControlRef> missing;
    for (const ControlRef& ref : from) {
        if (std::find(other.begin(), other.end(), ref) == other.end()) missing.push_back(ref);
    }
    return missing;
}

}  // namespace

void HoverSet::change_to(std::vector<ControlRef> chain) {
    // Both differences need the old set, so they come before the move. The new set is in place
    // before anyone is told, so a handler that asks for `first` gets the new answer.
    const std::vector<ControlRef> left = missing_in(_controls, chain);
    const std::vector<ControlRef> entered = missing_in(chain, _controls);
    _controls = std::move(chain);
    tell(left, false);
    tell(entered, true);
}

void HoverSet::tell(const std::vector<ControlRef>& controls, bool hovered) {
    for (const ControlRef& ref : controls) {
        // A handler may destroy a control later in the list, so each reference is resolved just
        // before its use.
        if (Control* control = ref.get()) {
            control->_is_hovered = hovered;
            control->on_hover_changed(hovered);
        }
    }
}

Control* HoverSet::first() const {
    for (const ControlRef& ref : _controls) {
        if (Control* control = ref.get()) return control;
    }
    return nullptr;
}

Control* HoverSet::first_with_tooltip() const {
    for (const ControlRef& ref : _controls) {
        Control* control = ref.get();
        if (control != nullptr && !control->tooltip().empty()) return control;
    }
    return nullptr;
}

}  // namespace foldwick::ui
