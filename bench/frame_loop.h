#pragma once

#include <functional>
#include <memory>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "main/game_scene.h"
#include "main/game_settings.h"
#include "platform/core/system_clock.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/render_target.h"
#include "platform/window/window.h"
#include "support/gl_window.h"
#include "support/recording_log.h"
#include "view/paper_world.h"

namespace foldwick::bench {

constexpr int FRAME_WIDTH = 1280;
constexpr int FRAME_HEIGHT = 720;
constexpr double FRAME_SECONDS = 1.0 / 60.0;

// Frames of the crowd level at 1280 x 720 with 200 mimbles out, with the HUD, in `look` at `quality`, with
// `before_frame` done at each frame's start: the iteration time is the main thread's time from the frame's
// start to just before the swap (update, drawing and submitting); "whole_ms" adds glFinish, the software
// rasteriser's share.
inline void run_crowd_frames(benchmark::State& state, GameScene::Look look, int quality,
                             const std::function<void(GameScene&)>& before_frame = {}) {
    const std::unique_ptr<Window> window = test::open_hidden_gl_window({FRAME_WIDTH, FRAME_HEIGHT});
    if (!window->has_display()) {
        state.SkipWithError("no display with a GL 3.3 core context (run under xvfb-run)");
        return;
    }
    test::RecordingLog log;
    auto canvas = std::make_unique<Canvas>();
    auto target = std::make_unique<RenderTarget>(FRAME_WIDTH, FRAME_HEIGHT);
    GameSettings settings;
    settings.set_value("quality", quality);
    auto scene = std::make_unique<GameScene>(log, look);
    scene->set_viewport({FRAME_WIDTH, FRAME_HEIGHT});
    scene->game().settings = &settings;
    scene->game().level_scene = "bench/crowd.json";
    if (!scene->game().start()) {
        state.SkipWithError("bench/crowd.json does not load (run from the repository root)");
        return;
    }
    while (scene->game().sim()->spawned() < 200) scene->game().update(Game::TICK_SECONDS);
    double whole = 0.0;
    for (auto _ : state) {
        const double start = SystemClock::seconds();
        if (before_frame) before_frame(*scene);
        scene->update(FRAME_SECONDS);
        canvas->begin_frame(FRAME_WIDTH, FRAME_HEIGHT);
        canvas->begin_target(*target);
        scene->draw(*canvas);
        canvas->end_target();
        canvas->end_frame();
        state.SetIterationTime(SystemClock::seconds() - start);
        glFinish();
        whole += SystemClock::seconds() - start;
    }
    state.counters["whole_ms"] = whole * 1000.0 / static_cast<double>(state.iterations());
    state.counters["mimbles"] = static_cast<double>(scene->game().sim()->mimbles_out());
    if (const PaperWorld* world = scene->paper_world()) {
        state.counters["scraps"] = static_cast<double>(world->fx.scraps().size());
        state.counters["puffs"] = static_cast<double>(world->fx.puffs().size());
    }
    scene.reset();
    target.reset();
    canvas.reset();
}

}  // namespace foldwick::bench
