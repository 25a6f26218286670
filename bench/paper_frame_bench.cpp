#include <benchmark/benchmark.h>

#include "frame_loop.h"

namespace foldwick::bench {
namespace {

// Keeps the effects at their fullest: rain, and an explosion in view every frame, so that the scrap pool
// stays at its limit.
void feed_effects(GameScene& scene) {
    PaperWorld* world = scene.paper_world();
    if (world == nullptr) return;
    world->fx.weather = "rain";
    const Vec2 focus = world->camera.focus;
    const SimEvent blast[] = {
        {EventType::EXPLODE, static_cast<int>(focus.x), static_cast<int>(focus.y), 1, 0, 0}};
    world->fx.handle_events(blast);
}

// The paper presentation with the effects at their fullest.
void BM_PaperFrame(benchmark::State& state) {
    run_crowd_frames(state, GameScene::Look::PAPER, static_cast<int>(state.range(0)), feed_effects);
}
BENCHMARK(BM_PaperFrame)->Arg(2)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace foldwick::bench
