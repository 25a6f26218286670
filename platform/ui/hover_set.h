#pragma once

#include <vector>

#include "platform/ui/control_ref.h"

namespace foldwick::ui {

class Control;

// The controls the pointer hovers, from the one under it up to the first that stops
// pointer events. Changing the set tells each control that left it and each that
// entered it, in that order.
class HoverSet {
public:
    // Makes `chain` the hovered controls and tells those whose state changed.
    void change_to(std::vector<ControlRef> chain);
    // The first living control of the set, or null.
    Control* first() const;
    // The first living control of the set that has a tooltip, or null.
    Control* first_with_tooltip() const;

private:
    static void tell(const std::vector<ControlRef>& controls, bool hovered);

    std::vector<ControlRef> _controls;
};

}  // namespace foldwick::ui
