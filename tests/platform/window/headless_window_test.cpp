/*
 * Checks that a window without a display still behaves like a window: it stores its size, mode and
 * cursor, passes on SDL events and can carry a FrameLoop, while it has no SDL window and no
 * graphics facts. The tests get their window from one helper, except the command line test, which
 * calls a static function and opens none.
 */
#include <gtest/gtest.h>

#include "platform/window/frame_loop.h"
#include "platform/window/window.h"

namespace foldwick {
namespace {

std::unique_ptr<Window> headless_window() {
    Window::Options options;
    options.headless = true;
    options.size = {1024, 600};
    return Window::open(options);
}

TEST(HeadlessWindowTest, HasNoDisplayButKeepsItsSizeAndMode) {
    const std::unique_ptr<Window> window = headless_window();
    EXPECT_FALSE(window->has_display());
    EXPECT_EQ(window->sdl_window(), nullptr);
    EXPECT_EQ(window->size(), (PixelSize{1024, 600}));
    // With no screen to scale for, the ratio is 1 and the drawable size equals the window size,
    // before and after set_size.
    EXPECT_EQ(window->drawable_size(), (PixelSize{1024, 600}));
    EXPECT_EQ(window->pixel_ratio(), 1.0F);
    EXPECT_TRUE(window->graphics().version.empty());
    EXPECT_TRUE(window->set_mode(Window::Mode::DESKTOP_FULLSCREEN));
    EXPECT_EQ(window->mode(), Window::Mode::DESKTOP_FULLSCREEN);
    window->set_size({800, 480});
    EXPECT_EQ(window->drawable_size(), (PixelSize{800, 480}));
}

TEST(HeadlessWindowTest, IsAskedForBeforeTheUserArguments) {
    struct Case {
        std::vector<std::string> command_line;
        bool requested;
    };
    // A bare "--" ends the window's own arguments, so "--headless" counts only in front of it. The
    // last case has not even a program name and must give false as well.
    const Case cases[] = {
        {{"foldwick", "--headless"}, true},
        {{"foldwick", "--headless", "--", "--mobile-preview"}, true},
        {{"foldwick", "--", "--headless"}, false},
        {{"foldwick"}, false},
        {{}, false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Window::is_headless_requested(test.command_line), test.requested)
            << "case with " << test.command_line.size() << " arguments, requested " << test.requested;
    }
}

TEST(HeadlessWindowTest, StillDeliversTheSystemsEvents) {
    const std::unique_ptr<Window> window = headless_window();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
    const std::vector<InputEvent> events = window->poll_events();
    // Exactly one event is expected, so the queue must hold nothing else when the test polls it.
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].type, InputEvent::Type::CLOSE_REQUEST);
}

TEST(HeadlessWindowTest, RunsTheFrameLoopWithoutDrawing) {
    const std::unique_ptr<Window> window = headless_window();
    double now = 5.0;
    FrameLoop loop([&now] { return now; });
    int frames = 0;
    loop.on_frame([&](double) {
        now += 0.5;
        // The quit is requested inside the third frame, and run must return after it without
        // starting a fourth.
        if (++frames == 3) loop.request_quit();
    });
    window->set_cursor(Window::Cursor::CROSS);
    loop.run(*window);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(window->cursor(), Window::Cursor::CROSS);
}

}  // namespace
}  // namespace foldwick
