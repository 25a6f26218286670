/*
 * Translates window modes between the game's terms and the platform window's, with two switches
 * that mirror each other, so a new mode needs its case in both.
 */
#include "platform/window/platform_window_control.h"

namespace foldwick {

bool PlatformWindowControl::has_display() const { return _window.has_display(); }

WindowControl::Mode PlatformWindowControl::mode() const {
    switch (_window.mode()) {
        case Window::Mode::MINIMIZED:
            return Mode::MINIMIZED;
        case Window::Mode::MAXIMIZED:
            return Mode::MAXIMIZED;
        case Window::Mode::DESKTOP_FULLSCREEN:
            return Mode::FULLSCREEN;
        case Window::Mode::EXCLUSIVE_FULLSCREEN:
            return Mode::EXCLUSIVE_FULLSCREEN;
        // With no default label, a compiler can warn about a mode that lacks a case; PLAIN, like a
        // value outside the enum, ends as WINDOWED.
        case Window::Mode::PLAIN:
            break;
    }
    return Mode::WINDOWED;
}

// Drops the window's answer on whether the system took the mode; mode() reads back the actual one.
void PlatformWindowControl::set_mode(Mode mode) {
    switch (mode) {
        case Mode::MINIMIZED:
            _window.set_mode(Window::Mode::MINIMIZED);
            break;
        case Mode::MAXIMIZED:
            _window.set_mode(Window::Mode::MAXIMIZED);
            break;
        case Mode::FULLSCREEN:
            _window.set_mode(Window::Mode::DESKTOP_FULLSCREEN);
            break;
        case Mode::EXCLUSIVE_FULLSCREEN:
            _window.set_mode(Window::Mode::EXCLUSIVE_FULLSCREEN);
            break;
        case Mode::WINDOWED:
            _window.set_mode(Window::Mode::PLAIN);
            break;
    }
}

}  // namespace foldwick
