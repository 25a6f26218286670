#pragma once

#include <vector>

#include "platform/ui/control_ref.h"

namespace foldwick::ui {

class Button;

// Toggle buttons of which at most one is pressed at a time: pressing one releases
// the others. Shared by its buttons; a button leaves it when it is deleted.
class ButtonGroup {
public:
    // The pressed button of the group, or null.
    Button* pressed_button() const;
    // The group's living buttons, in the order they joined.
    std::vector<Button*> buttons() const;

private:
    friend class Button;

    void join(const Button& button);
    void leave(const Button& button);

    std::vector<ControlRef> _members;
};

}  // namespace foldwick::ui
