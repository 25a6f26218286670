/*
 * Times the shared crowd frame loop in the plain look at quality 2, with no per-frame hook.
 */
#include <benchmark/benchmark.h>

#include "frame_loop.h"

namespace foldwick::bench {
namespace {

void BM_PlainFrame(benchmark::State& state) { run_crowd_frames(state, GameScene::Look::PLAIN, 2); }
BENCHMARK(BM_PlainFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace foldwick::bench
