#include <vector>

#include <benchmark/benchmark.h>

#include "bench_level.h"
#include "view/paper_grass.h"

namespace foldwick::bench {
namespace {

// Every solid pixel with open air above it: the exposed surface of the bench level's terrain.
std::vector<Point> exposed_surface(const TerrainMask& mask) {
    std::vector<Point> surface;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (mask.is_solid(x, y) && !mask.is_solid(x, y - 1)) surface.push_back({x, y});
    return surface;
}

// The grass's share of a smooth-mode frame: its blades rebuilt for a new time over the whole wide level.
void BM_PaperGrassRebuild(benchmark::State& state) {
    const LevelSim sim = BenchLevel().fresh_sim();
    PaperGrass grass;
    grass.setup(sim.mask(), exposed_surface(sim.mask()));
    double time = 0.0;
    for (auto _ : state) {
        grass.time = time += 0.3;
        grass.update_batch();
        benchmark::DoNotOptimize(grass.vertices().data());
    }
    state.counters["tufts"] = static_cast<double>(grass.tufts.size());
    state.counters["vertices"] = static_cast<double>(grass.vertices().size());
}
BENCHMARK(BM_PaperGrassRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace foldwick::bench
