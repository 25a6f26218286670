#include <memory>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "level_tools/level_file.h"
#include "level_tools/level_loader.h"
#include "main/campaign.h"
#include "platform/core/system_clock.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/render_target.h"
#include "platform/window/window.h"
#include "support/gl_window.h"
#include "view/paper_terrain.h"
#include "view/paper_theme.h"

namespace foldwick::bench {
namespace {

constexpr int FRAME_WIDTH = 1280;
constexpr int FRAME_HEIGHT = 720;

// The paper terrain's two passes over a campaign level with a waterfall, at the start view (zoom 2 on
// the first hatch) filling a 1280 x 720 target: the whole drawing up to glFinish, the software
// rasteriser's work included; "submit_ms" is the main thread's share before it.
void BM_PaperTerrain(benchmark::State& state) {
    const std::unique_ptr<Window> window = test::open_hidden_gl_window({FRAME_WIDTH, FRAME_HEIGHT});
    if (!window->has_display()) {
        state.SkipWithError("no display with a GL 3.3 core context (run under xvfb-run)");
        return;
    }
    LevelFileResult file = LevelFile::load(Campaign::level_path(Campaign::SCENES[16]));
    if (!file.level) {
        state.SkipWithError(file.error.c_str());
        return;
    }
    const LevelSpec spec = LevelLoader::build_spec(*file.level);
    const TerrainMask mask = LevelLoader::build_mask(*file.level);
    auto canvas = std::make_unique<Canvas>();
    auto target = std::make_unique<RenderTarget>(FRAME_WIDTH, FRAME_HEIGHT);
    auto terrain = std::make_unique<PaperTerrain>();
    terrain->set_palette(PaperTheme::data("podzemi").terrain);
    terrain->setup(mask);
    const Vec2 focus{spec.hatches[0].x + 60.0f, spec.hatches[0].y + 26.0f};
    const Affine view = Affine::translation({FRAME_WIDTH * 0.5f, FRAME_HEIGHT * 0.5f}) *
                        Affine::scaling({2, 2}) * Affine::translation({-focus.x, -focus.y});
    float time = 0.0f;
    const auto frame = [&] {
        terrain->sync();
        terrain->set_time(time += 0.3f);
        canvas->begin_frame(FRAME_WIDTH, FRAME_HEIGHT);
        canvas->begin_target(*target);
        canvas->clear({0.2f, 0.2f, 0.25f, 1});
        terrain->draw(*canvas, view);
        terrain->surface.draw(*canvas, view);
        canvas->end_target();
        canvas->end_frame();
    };
    // The driver compiles the program at its first draw.
    frame();
    glFinish();
    double submit = 0.0;
    for (auto _ : state) {
        const double start = SystemClock::seconds();
        frame();
        submit += SystemClock::seconds() - start;
        glFinish();
        state.SetIterationTime(SystemClock::seconds() - start);
    }
    state.counters["submit_ms"] = benchmark::Counter(submit * 1000.0, benchmark::Counter::kAvgIterations);
    terrain.reset();
    target.reset();
    canvas.reset();
}
BENCHMARK(BM_PaperTerrain)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace foldwick::bench
