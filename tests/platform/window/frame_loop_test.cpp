/*
 * Drives a FrameLoop over a headless window with a clock that moves only when a test changes now.
 * Input reaches the loop through SDL's process-wide event queue, so an event must be pushed before
 * the frame that is to see it. Callbacks append to local lists or counters, and the tests compare
 * these after the frames have run.
 */
#include "platform/window/frame_loop.h"

#include <vector>

#include <gtest/gtest.h>

namespace foldwick {
namespace {

// A headless window and a clock the test moves by hand.
class FrameLoopTest : public ::testing::Test {
protected:
    FrameLoopTest() : window(Window::open(headless())), loop([this] { return now; }) {}

    static Window::Options headless() {
        Window::Options options;
        options.headless = true;
        return options;
    }

    std::unique_ptr<Window> window;
    // Has to stay declared before loop: members are initialised in declaration order, so the clock
    // callback reads 100.0 even if it is called while the loop is being constructed.
    double now = 100.0;
    FrameLoop loop;
};

TEST_F(FrameLoopTest, HandsEveryCallbackTheRealElapsedTime) {
    std::vector<double> first;
    std::vector<double> second;
    loop.on_frame([&](double elapsed) { first.push_back(elapsed); });
    loop.on_frame([&](double elapsed) { second.push_back(elapsed); });
    // The first step is zero, so the first frame must report 0.0 and not the clock's 100.0.
    // Eighths and quarters are exact in binary, which is why the elapsed times can be compared
    // with plain equality.
    for (const double step : {0.0, 0.125, 0.25}) {
        now += step;
        loop.run_frame(*window);
    }
    EXPECT_EQ(first, (std::vector<double>{0.0, 0.125, 0.25}));
    EXPECT_EQ(second, first);
}

TEST_F(FrameLoopTest, DeliversInputBeforeTheFrameAndDrawsAfterIt) {
    std::vector<std::string> order;
    loop.on_draw([&] { order.push_back("draw"); });
    loop.on_frame([&](double) { order.push_back("frame"); });
    loop.on_input([&](const InputEvent& event) {
        order.push_back(event.type == InputEvent::Type::BACKGROUND ? "background" : "other");
    });
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&background);
    loop.run_frame(*window);
    EXPECT_EQ(order, (std::vector<std::string>{"background", "frame", "draw"}));
}

TEST_F(FrameLoopTest, ACallbackRemovedDuringAFrameIsNotCalledAgain) {
    int calls = 0;
    FrameLoop::Connection self;
    // The callback captures self by reference, so it sees the connection assigned here once
    // on_frame has returned; no frame runs before that.
    self = loop.on_frame([&](double) {
        ++calls;
        loop.remove(self);
    });
    loop.run_frame(*window);
    loop.run_frame(*window);
    EXPECT_EQ(calls, 1);
}

TEST_F(FrameLoopTest, ACloseRequestOnlyEndsTheLoopWhenTheOwnerSaysSo) {
    int frames = 0;
    loop.on_input([&](const InputEvent& event) {
        if (event.type == InputEvent::Type::CLOSE_REQUEST) loop.request_quit();
    });
    loop.on_frame([&](double) {
        ++frames;
        // Pushed from inside the second frame, after that frame's input was delivered, so the
        // request waits in the queue until the third.
        if (frames == 2) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    });
    loop.run(*window);
    EXPECT_EQ(frames, 3) << "the close request arrives at the start of the third frame, which still runs";
    EXPECT_TRUE(loop.is_quit_requested());
}

}  // namespace
}  // namespace foldwick
