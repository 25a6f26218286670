#pragma once

namespace foldwick {

// The game's window, as the platform supplies it.
class WindowControl {
public:
    // The window's modes; the last two both count as full-screen.
    enum class Mode { WINDOWED, MINIMIZED, MAXIMIZED, FULLSCREEN, EXCLUSIVE_FULLSCREEN };

    virtual ~WindowControl() = default;
    // False when the game runs without a display.
    virtual bool has_display() const = 0;
    // The window's current mode.
    virtual Mode mode() const = 0;
    // Switches the window to `mode`.
    virtual void set_mode(Mode mode) = 0;
};

}  // namespace foldwick
