#include <ctime>
#include <memory>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "platform/gfx/canvas.h"
#include "platform/gfx/texture.h"
#include "platform/window/window.h"
#include "support/gl_window.h"

namespace foldwick::bench {
namespace {

constexpr int SPRITES = 10000;
constexpr int FRAME_WIDTH = 1280;
constexpr int FRAME_HEIGHT = 720;

// A 4x4 sheet of 16-pixel cells, so sprites pick source regions from one texture.
Image sprite_sheet() {
    Image sheet(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            sheet.set_pixel(x, y, Colour{x / 64.0f, y / 64.0f, 0.5f, (x + y) % 16 < 12 ? 1.0f : 0.0f});
        }
    }
    return sheet;
}

// This thread's processor time in milliseconds.
double thread_milliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void record_sprites(Canvas& canvas, const Texture& sheet) {
    for (int index = 0; index < SPRITES; ++index) {
        const float cell_x = static_cast<float>(index % 4) * 16;
        const float cell_y = static_cast<float>(index / 4 % 4) * 16;
        canvas.push();
        canvas.translate(
            {static_cast<float>(index * 7 % FRAME_WIDTH), static_cast<float>(index * 13 % FRAME_HEIGHT)});
        canvas.rotate(static_cast<float>(index) * 0.01f);
        canvas.scale({1.5f, 1.5f});
        canvas.draw_texture(sheet, {-8, -8, 16, 16}, {cell_x, cell_y, 16, 16},
                            Colour{1, 0.8f, 0.6f, static_cast<float>(index % 10) / 10.0f});
        canvas.pop();
    }
}

// Records 10,000 textured, tinted sprites, each moved, turned and scaled, and submits them. The counters
// split this thread's time: `record_ms` is the canvas alone; `submit_ms` is the upload and the draw call,
// where a software GL driver also shades and bins every vertex on this thread.
void BM_CanvasSprites(benchmark::State& state) {
    const std::unique_ptr<Window> window = test::open_hidden_gl_window({FRAME_WIDTH, FRAME_HEIGHT});
    if (!window->has_display()) {
        state.SkipWithError("no display with a GL 3.3 core context (run under xvfb-run)");
        return;
    }
    Canvas canvas;
    const Texture sheet(sprite_sheet());
    int draw_calls = 0;
    double recording = 0;
    double submitting = 0;
    for (auto _ : state) {
        canvas.begin_frame(FRAME_WIDTH, FRAME_HEIGHT);
        const double start = thread_milliseconds();
        record_sprites(canvas, sheet);
        const double recorded = thread_milliseconds();
        canvas.end_frame();
        submitting += thread_milliseconds() - recorded;
        recording += recorded - start;
        draw_calls = canvas.draw_calls();
        // The driver's drawing is not what is measured; waiting for it keeps frames from piling up.
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["draw_calls"] = draw_calls;
    state.counters["record_ms"] = recording / frames;
    state.counters["submit_ms"] = submitting / frames;
    state.SetItemsProcessed(state.iterations() * SPRITES);
}
BENCHMARK(BM_CanvasSprites)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace foldwick::bench
