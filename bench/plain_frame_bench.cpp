#include <memory>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "main/game_scene.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/render_target.h"
#include "platform/window/system_clock.h"
#include "platform/window/window.h"
#include "support/gl_window.h"
#include "support/recording_log.h"

namespace foldwick::bench {
namespace {

constexpr int FRAME_WIDTH = 1280;
constexpr int FRAME_HEIGHT = 720;
constexpr double FRAME_SECONDS = 1.0 / 60.0;

// One frame of a mission at 1280 x 720 with 200 mimbles on screen, drawn by the plain presentation with
// the HUD: the main thread's time from the frame's start to just before the swap (update, drawing and
// submitting). The driver's own drawing afterwards is not counted.
void BM_PlainFrame(benchmark::State& state) {
    const std::unique_ptr<Window> window = test::open_hidden_gl_window({FRAME_WIDTH, FRAME_HEIGHT});
    if (!window->has_display()) {
        state.SkipWithError("no display with a GL 3.3 core context (run under xvfb-run)");
        return;
    }
    test::RecordingLog log;
    auto canvas = std::make_unique<Canvas>();
    auto target = std::make_unique<RenderTarget>(FRAME_WIDTH, FRAME_HEIGHT);
    auto scene = std::make_unique<GameScene>(log);
    scene->set_viewport({FRAME_WIDTH, FRAME_HEIGHT});
    scene->game().level_scene = "bench/crowd.json";
    if (!scene->game().start()) {
        state.SkipWithError("bench/crowd.json does not load (run from the repository root)");
        return;
    }
    while (scene->game().sim()->spawned() < 200) scene->game().update(Game::TICK_SECONDS);
    for (auto _ : state) {
        const double start = SystemClock::seconds();
        scene->update(FRAME_SECONDS);
        canvas->begin_frame(FRAME_WIDTH, FRAME_HEIGHT);
        canvas->begin_target(*target);
        scene->draw(*canvas);
        canvas->end_target();
        canvas->end_frame();
        state.SetIterationTime(SystemClock::seconds() - start);
        glFinish();
    }
    state.counters["mimbles"] = static_cast<double>(scene->game().sim()->mimbles_out());
    scene.reset();
    target.reset();
    canvas.reset();
}
BENCHMARK(BM_PlainFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace foldwick::bench
