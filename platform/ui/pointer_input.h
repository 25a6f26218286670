#pragma once

#include <vector>

#include "platform/core/input_event.h"
#include "platform/ui/pointer_event.h"

namespace foldwick::ui {

// Turns the window's input events into the interface's pointer events. Mouse
// buttons, wheel steps and motion become pointer events (those emulated from touch
// marked as such); the interface leaves keys, raw touches, gestures and
// notifications to the game.
class PointerInput {
public:
    // The pointer events of `event`: none, one, or one per wheel axis.
    static std::vector<PointerEvent> from(const InputEvent& event);

private:
    static PointerButton button_of(InputEvent::Button button);
    static void add_wheel(std::vector<PointerEvent>& events, Vec2 position, int steps, PointerButton positive,
                          PointerButton negative);
};

}  // namespace foldwick::ui
