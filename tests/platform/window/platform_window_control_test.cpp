/*
 * Checks that PlatformWindowControl translates between the game's window modes and those of the
 * platform window in both directions. A headless window keeps the mode it is given, so the whole
 * table can be run without a display.
 */
#include "platform/window/platform_window_control.h"

#include <gtest/gtest.h>

namespace foldwick {
namespace {

TEST(PlatformWindowControlTest, MapsEveryModeBothWays) {
    struct Case {
        WindowControl::Mode game;
        Window::Mode window;
    };
    const Case cases[] = {
        {WindowControl::Mode::WINDOWED, Window::Mode::PLAIN},
        {WindowControl::Mode::MINIMIZED, Window::Mode::MINIMIZED},
        {WindowControl::Mode::MAXIMIZED, Window::Mode::MAXIMIZED},
        {WindowControl::Mode::FULLSCREEN, Window::Mode::DESKTOP_FULLSCREEN},
        {WindowControl::Mode::EXCLUSIVE_FULLSCREEN, Window::Mode::EXCLUSIVE_FULLSCREEN},
    };
    Window::Options options;
    options.headless = true;
    const std::unique_ptr<Window> window = Window::open(options);
    PlatformWindowControl control(*window);
    EXPECT_FALSE(control.has_display());
    for (const Case& test : cases) {
        // Set through the control and read back twice: from the window, which shows the forward
        // mapping, and from the control, which shows the reverse one. Two modes swapped in both
        // directions would pass the second check but fail the first.
        control.set_mode(test.game);
        EXPECT_EQ(window->mode(), test.window) << "case " << static_cast<int>(test.game);
        EXPECT_EQ(control.mode(), test.game) << "case " << static_cast<int>(test.game);
    }
}

}  // namespace
}  // namespace foldwick
