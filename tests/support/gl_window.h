#pragma once

#include <memory>

#include "platform/window/window.h"

namespace foldwick::test {

// A hidden window, small unless told otherwise, whose GL 3.3 context drawing tests and benchmarks render
// with. It takes SDL's off-screen driver too, as the display probe does; check has_display() on the result.
inline std::unique_ptr<Window> open_hidden_gl_window(PixelSize size = {64, 64}) {
    Window::Options options;
    options.size = size;
    options.hidden = true;
    options.vsync = false;
    options.accept_offscreen = true;
    return Window::open(options);
}

}  // namespace foldwick::test
