#pragma once

#include <memory>

namespace foldwick::ui {

class Control;

// A reference to a control that turns empty when the control is destroyed or
// queued for destruction, so the root can keep the hovered and captured controls
// without owning them.
class ControlRef {
public:
    // An empty reference.
    ControlRef() = default;
    // Refers to `control`, which holds `life` for as long as it lives.
    ControlRef(Control* control, std::weak_ptr<const void> life)
        : _control(control), _life(std::move(life)) {}

    // The control, or null when it is gone or going.
    Control* get() const;
    // True when both refer to the same control, gone or not.
    bool operator==(const ControlRef& other) const { return _control == other._control; }

private:
    Control* _control = nullptr;
    std::weak_ptr<const void> _life;
};

}  // namespace foldwick::ui
