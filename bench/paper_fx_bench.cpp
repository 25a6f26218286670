#include <memory>

#include <benchmark/benchmark.h>

#include "bench_level.h"
#include "platform/core/system_clock.h"
#include "platform/gfx/affine.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/render_target.h"
#include "platform/window/window.h"
#include "support/gl_window.h"
#include "view/paper_fx.h"

namespace foldwick::bench {
namespace {

constexpr int FRAME_WIDTH = 1280;
constexpr int FRAME_HEIGHT = 720;
constexpr float FRAME_SECONDS = 1.0f / 60.0f;

// The effects' share of a frame at their fullest: both pools at the quality 2 limit (an explosion every
// frame and rain), advanced and drawn at a pixel scale of 4; the time is the main thread's up to the end
// of the frame's submission, "advance_us" and "draw_us" its parts before the submission.
void BM_PaperFxFrame(benchmark::State& state) {
    const std::unique_ptr<Window> window = test::open_hidden_gl_window({FRAME_WIDTH, FRAME_HEIGHT});
    if (!window->has_display()) {
        state.SkipWithError("no display with a GL 3.3 core context (run under xvfb-run)");
        return;
    }
    auto canvas = std::make_unique<Canvas>();
    auto target = std::make_unique<RenderTarget>(FRAME_WIDTH, FRAME_HEIGHT);
    LevelSim sim = BenchLevel().fresh_sim();
    PaperFx fx;
    fx.sim = &sim;
    fx.weather = "rain";
    fx.view_rect = {100.0f, 0.0f, FRAME_WIDTH / 4.0f, FRAME_HEIGHT / 4.0f};
    const Affine plane = Affine::scaling({4.0f, 4.0f}) * Affine::translation({-100.0f, 0.0f});
    const SimEvent blast[] = {{EventType::EXPLODE, 260, 90, 1, 0, 0}};
    double advancing = 0.0;
    double drawing = 0.0;
    for (auto _ : state) {
        sim.tick();
        const double start = SystemClock::seconds();
        fx.handle_events(blast);
        fx.advance(FRAME_SECONDS);
        const double advanced = SystemClock::seconds();
        canvas->begin_frame(FRAME_WIDTH, FRAME_HEIGHT);
        canvas->begin_target(*target);
        fx.draw(*canvas, plane);
        const double drawn = SystemClock::seconds();
        canvas->end_target();
        canvas->end_frame();
        state.SetIterationTime(SystemClock::seconds() - start);
        advancing += advanced - start;
        drawing += drawn - advanced;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["advance_us"] = advancing * 1e6 / iterations;
    state.counters["draw_us"] = drawing * 1e6 / iterations;
    state.counters["scraps"] = static_cast<double>(fx.scraps().size());
    state.counters["puffs"] = static_cast<double>(fx.puffs().size());
    target.reset();
    canvas.reset();
}
BENCHMARK(BM_PaperFxFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace foldwick::bench
