/*
 * Runs frames in a fixed order: input, per-frame callbacks, drawing, present. `run` repeats this
 * and, when paced, sleeps away what is left of a frame that the screen does not time.
 */
#include "platform/window/frame_loop.h"

#include <utility>

#include <SDL.h>

#include "platform/core/system_clock.h"

namespace foldwick {

FrameLoop::FrameLoop(Clock clock) : _clock(clock ? std::move(clock) : Clock(&SystemClock::seconds)) {}

Signal<const InputEvent&>::Connection FrameLoop::on_input(std::function<void(const InputEvent&)> callback) {
    return _input.connect(std::move(callback));
}

FrameLoop::Connection FrameLoop::on_frame(std::function<void(double)> callback) {
    return _frame.connect(std::move(callback));
}

Signal<>::Connection FrameLoop::on_draw(std::function<void()> callback) {
    return _draw.connect(std::move(callback));
}

void FrameLoop::remove(Signal<const InputEvent&>::Connection connection) { _input.disconnect(connection); }

void FrameLoop::remove(Connection connection) { _frame.disconnect(connection); }

void FrameLoop::remove_draw(Signal<>::Connection connection) { _draw.disconnect(connection); }

void FrameLoop::run_frame(Window& window) {
    // Read before the events are polled, so the pacing wait counts all the work of the frame.
    _frame_start = _clock();
    for (const InputEvent& event : window.poll_events()) _input.emit(event);
    _frame.emit(elapsed());
    _draw.emit();
    window.present();
}

void FrameLoop::run(Window& window) {
    // The flag is checked between frames and not reset here, so a quit requested before `run`
    // means no frame runs.
    while (!_quit_requested) {
        run_frame(window);
        if (_paced) wait_for_pace(window, _frame_start);
    }
}

double FrameLoop::elapsed() {
    const double now = _clock();
    // Measured from the previous call, so time spent waiting or presenting is included.
    const double seconds = _last_frame ? now - *_last_frame : 0.0;
    _last_frame = now;
    return seconds;
}

// Without a refresh to wait for, the loop would spin a core at full speed.
void FrameLoop::wait_for_pace(const Window& window, double frame_start) const {
    if (window.has_display() && window.has_vsync()) return;
    // After 5 ms of work about 11.67 ms are left, and the cast cuts that to a delay of 11 ms.
    const double left = UNPACED_FRAME_SECONDS - (_clock() - frame_start);
    if (left > 0.0) SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

}  // namespace foldwick
