/*
 * Exercises a window that has a real display and a GL context, which the fixture opens afresh for
 * each test. Some tests change the window through its own methods, others push hand-made SDL
 * window events and see what poll_events makes of them. State that depends on events, such as the
 * focus, is read only after a poll.
 */
#include "platform/window/window.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "tests/support/display.h"

namespace foldwick {
namespace {

// A real window: under Xvfb in CI, on the developer's screen otherwise.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Returning here leaves window null. That is fine for a skipped test, because GoogleTest
        // does not run the body after a skip in SetUp.
        if (!test::require_display_or_skip()) return;
        Window::Options options;
        options.size = {640, 480};
        options.hidden = true;
        options.vsync = false;
        options.accept_offscreen = true;
        window = Window::open(options);
        ASSERT_TRUE(window->has_display()) << "the display helper found a display, the window did not";
    }

    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, OpensWithACoreContextOfAtLeastThreeThree) {
    // libepoxy gives the version as ten times the major number plus the minor one, so 33 stands
    // for 3.3.
    EXPECT_GE(epoxy_gl_version(), 33);
    EXPECT_TRUE(epoxy_is_desktop_gl());
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_NE(profile & GL_CONTEXT_CORE_PROFILE_BIT, 0) << "profile mask " << profile;
    EXPECT_FALSE(window->graphics().renderer.empty());
    EXPECT_FALSE(window->graphics().version.empty());
    // The window itself must fit into the largest viewport.
    EXPECT_GE(window->graphics().largest_viewport.width, 640);
    EXPECT_GE(window->graphics().largest_viewport.height, 480);
}

TEST_F(WindowTest, DrawableSizeFollowsTheWindow) {
    EXPECT_EQ(window->size(), (PixelSize{640, 480}));
    // The product is cut to whole pixels as the cast does it: at a ratio of 1.5, a width of 640
    // gives 960.
    EXPECT_EQ(window->drawable_size().width, static_cast<int>(640 * window->pixel_ratio()));
    window->set_size({800, 500});
    window->poll_events();
    EXPECT_EQ(window->size(), (PixelSize{800, 500}));
    EXPECT_EQ(window->drawable_size().width, static_cast<int>(800 * window->pixel_ratio()));
    EXPECT_EQ(window->drawable_size().height, static_cast<int>(500 * window->pixel_ratio()));
}

TEST_F(WindowTest, ReportsAResizeInDrawablePixels) {
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // The event has to carry this window's id, as SDL would set it for a real resize.
    resized.window.windowID = SDL_GetWindowID(window->sdl_window());
    resized.window.data1 = 640;
    resized.window.data2 = 480;
    SDL_PushEvent(&resized);
    // Without this flag the test would pass when no resize event came out at all, since the checks
    // sit inside the loop.
    bool seen = false;
    for (const InputEvent& event : window->poll_events()) {
        if (event.type != InputEvent::Type::RESIZED) continue;
        seen = true;
        // SDL's data1 and data2 are in window units, so at a pixel ratio of 2 the 640 pushed above
        // must come out as 1280.
        EXPECT_EQ(event.width, window->drawable_size().width);
        EXPECT_EQ(event.height, window->drawable_size().height);
    }
    EXPECT_TRUE(seen);
}

TEST_F(WindowTest, TracksTheKeyboardFocus) {
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.windowID = SDL_GetWindowID(window->sdl_window());
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&focus);
    window->poll_events();
    EXPECT_TRUE(window->has_focus());
    // The same struct can be changed and pushed again because SDL_PushEvent copies it into the
    // queue.
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    window->poll_events();
    EXPECT_FALSE(window->has_focus());
}

TEST_F(WindowTest, SwitchesToDesktopFullScreenAndBack) {
    ASSERT_TRUE(window->set_mode(Window::Mode::DESKTOP_FULLSCREEN)) << SDL_GetError();
    EXPECT_EQ(window->mode(), Window::Mode::DESKTOP_FULLSCREEN);
    ASSERT_TRUE(window->set_mode(Window::Mode::PLAIN)) << SDL_GetError();
    EXPECT_EQ(window->mode(), Window::Mode::PLAIN);
}

TEST_F(WindowTest, ChangesTheCursorShape) {
    window->set_cursor(Window::Cursor::CROSS);
    EXPECT_EQ(window->cursor(), Window::Cursor::CROSS);
    // SDL has no default cursor where there is no mouse support, and then there is no shape to
    // compare; the window must remember the cursor all the same.
    if (SDL_GetDefaultCursor() != nullptr) {
        EXPECT_NE(SDL_GetCursor(), SDL_GetDefaultCursor()) << "a display with a mouse shows the cross";
    }
    window->set_cursor(Window::Cursor::ARROW);
    EXPECT_EQ(window->cursor(), Window::Cursor::ARROW);
}

TEST_F(WindowTest, PresentsAClearedFrame) {
    glClearColor(0.0F, 1.0F, 0.0F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);
    // Read before present, because the contents of the back buffer are undefined after a swap.
    // Colour parts of 0.0 and 1.0 convert exactly to 0 and 255, so no tolerance is needed.
    std::array<std::uint8_t, 4> pixel{};
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    EXPECT_EQ(pixel, (std::array<std::uint8_t, 4>{0, 255, 0, 255}));
    window->present();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace foldwick
