#include <string>

#include <benchmark/benchmark.h>

#include "level_tools/level_file.h"
#include "level_tools/level_limits.h"
#include "level_tools/level_loader.h"

namespace foldwick::bench {
namespace {

constexpr int SIDE = LevelLimits::MAX_LEVEL_SIDE;

// A shape whose points zigzag between the top and the bottom row, so that every
// edge crosses every row: the most work per point for the painter.
std::string zigzag_shape(int count) {
    std::string shape = R"({"type": "TerrainShape", "polygon": [)";
    for (int i = 0; i < count; ++i) {
        shape += i == 0 ? "[" : ", [";
        shape += std::to_string(static_cast<long long>(i) * SIDE / count) + ", " +
                 std::to_string(i % 2 == 0 ? 0 : SIDE) + "]";
    }
    return shape + "]}";
}

// The costliest file the loader accepts: the largest level, every point in
// zigzags and the rest of the painted area in shapes covering the whole level.
std::string costliest_level() {
    const int covers =
        static_cast<int>(LevelLimits::MAX_PAINTED_CELLS / (static_cast<long long>(SIDE) * SIDE));
    const int square_points = 4 * (covers - 2);
    const std::string side = std::to_string(SIDE);
    const std::string square = R"({"type": "TerrainShape", "polygon": [[0, 0], [)" + side + ", 0], [" + side +
                               ", " + side + "], [0, " + side + "]]}";
    std::string children = zigzag_shape((LevelLimits::MAX_LEVEL_POINTS - square_points) / 2);
    children += ", " + zigzag_shape((LevelLimits::MAX_LEVEL_POINTS - square_points) / 2);
    for (int i = 2; i < covers; ++i) children += ", " + square;
    return R"({"format": 1, "root": {"type": "LevelDefinition", "properties": {"size": [)" + side + ", " +
           side + R"(]}, "children": [)" + children + "]}}";
}

// Reading the costliest accepted level and painting its terrain, as a mission start does.
void BM_LoadCostliestLevel(benchmark::State& state) {
    const std::string text = costliest_level();
    for (auto _ : state) {
        const LevelFileResult file = LevelFile::parse(text, "costliest.json");
        if (!file.level) {
            state.SkipWithError(file.error.c_str());
            return;
        }
        const TerrainMask mask = LevelLoader::build_mask(*file.level);
        benchmark::DoNotOptimize(mask.row(0));
    }
}
BENCHMARK(BM_LoadCostliestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace foldwick::bench
