#pragma once

#include <array>

#include "platform/core/input_event.h"
#include "platform/gfx/vec2.h"

namespace foldwick {

// The arrow keys and W, A, S, D (by physical position) that scroll a camera, and which of them are held.
class ScrollKeys {
public:
    // Follows a key event; true when the key is one of the scrolling keys.
    bool handle(const InputEvent& event);
    // Lets go of every key, as when the window loses focus and no releases come.
    void release_all() { _held.fill(false); }
    // The direction the held keys ask for, each axis -1, 0 or 1, unnormalised; y down.
    Vec2 direction() const;

private:
    // Held keys: left, right, up, down.
    std::array<bool, 4> _held{};
};

}  // namespace foldwick
