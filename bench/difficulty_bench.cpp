#include <benchmark/benchmark.h>

#include "level_tools/level_difficulty.h"
#include "support/difficulty_levels.h"

namespace foldwick::bench {
namespace {

using Method = LevelDifficulty::Method;

// The difficulty measure of a level with twelve solution commands. After the
// timed runs, the record is checked against the one the other method gives.
void BM_MeasureLevel(benchmark::State& state, Method method) {
    const test::DifficultyLevel level = test::expedition_level();
    const LevelDifficulty::Plan plan = LevelDifficulty::solution_plan(level.solution);
    DifficultyRecord record;
    for (auto _ : state) {
        record = LevelDifficulty::measure(level.spec, level.terrain, plan, method);
        benchmark::DoNotOptimize(record.windows.data());
    }
    const Method other = method == Method::FAST ? Method::LITERAL : Method::FAST;
    if (record != LevelDifficulty::measure(level.spec, level.terrain, plan, other)) {
        state.SkipWithError("the fast and the literal measure gave different records");
    }
    if (!record.won || record.actions < 12) state.SkipWithError("the solution no longer wins with twelve commands");
}
BENCHMARK_CAPTURE(BM_MeasureLevel, fast, Method::FAST)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MeasureLevel, literal, Method::LITERAL)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace foldwick::bench
