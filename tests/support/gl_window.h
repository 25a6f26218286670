#pragma once

#include <memory>

#include "platform/window/window.h"

namespace foldwick::test {

// A small hidden window whose GL 3.3 context drawing tests render with. It takes SDL's off-screen
// driver too, as the display probe does; check has_display() on the result.
inline std::unique_ptr<Window> open_hidden_gl_window() {
    Window::Options options;
    options.size = {64, 64};
    options.hidden = true;
    options.vsync = false;
    options.accept_offscreen = true;
    return Window::open(options);
}

}  // namespace foldwick::test
