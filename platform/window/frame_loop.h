#pragma once

#include <functional>
#include <optional>

#include "platform/core/input_event.h"
#include "platform/core/signal.h"
#include "platform/window/window.h"

namespace foldwick {

// Drives the game: each frame delivers the window's input events, calls
// every per-frame callback with the real time elapsed since the previous
// frame, lets the drawing callbacks draw, and shows the frame. A close
// request is only an event: whoever owns the game decides and asks to quit.
class FrameLoop {
public:
    // A steady clock in seconds.
    using Clock = std::function<double()>;
    // A handle for removing a callback.
    using Connection = Signal<double>::Connection;
    // Shortest frame when the screen's refresh does not pace the loop (headless, no vsync).
    static constexpr double UNPACED_FRAME_SECONDS = 1.0 / 60.0;

    // A loop on the steady system clock, or on `clock` (tests).
    explicit FrameLoop(Clock clock = {});

    // Calls `callback` with each input event, in order, at the start of every frame.
    Signal<const InputEvent&>::Connection on_input(std::function<void(const InputEvent&)> callback);
    // Calls `callback` every frame with the seconds elapsed since the previous frame (0 on the first).
    Connection on_frame(std::function<void(double)> callback);
    // Calls `callback` every frame after the per-frame callbacks, to draw.
    Signal<>::Connection on_draw(std::function<void()> callback);
    // Stops calling an input callback.
    void remove(Signal<const InputEvent&>::Connection connection);
    // Stops calling a per-frame callback.
    void remove(Connection connection);
    // Stops calling a drawing callback.
    void remove_draw(Signal<>::Connection connection);

    // Runs one frame on `window`.
    void run_frame(Window& window);
    // Runs frames until a quit is requested.
    void run(Window& window);
    // Ends `run` after the current frame.
    void request_quit() { _quit_requested = true; }
    // Whether a quit was requested.
    bool is_quit_requested() const { return _quit_requested; }
    // Lets `run` go as fast as frames come when false (reproducible runs need no real time).
    void set_paced(bool paced) { _paced = paced; }
    // The clock's reading when the current frame started.
    double frame_start() const { return _frame_start; }
    // The clock's reading now.
    double now() const { return _clock(); }

private:
    double elapsed();
    void wait_for_pace(const Window& window, double frame_start) const;

    Clock _clock;
    std::optional<double> _last_frame;
    bool _quit_requested = false;
    bool _paced = true;
    double _frame_start = 0.0;
    Signal<const InputEvent&> _input;
    Signal<double> _frame;
    Signal<> _draw;
};

}  // namespace foldwick
