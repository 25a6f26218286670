#pragma once

#include "main/interfaces/window_control.h"
#include "platform/window/window.h"

namespace foldwick {

// The game's view of the window's mode. Borrows the window, which must outlive it.
class PlatformWindowControl : public WindowControl {
public:
    // Controls `window`.
    explicit PlatformWindowControl(Window& window) : _window(window) {}

    // False when the game runs headless.
    bool has_display() const override;
    // The window's mode in the game's terms.
    Mode mode() const override;
    // Switches the window to `mode`.
    void set_mode(Mode mode) override;

private:
    Window& _window;
};

}  // namespace foldwick
