#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "level_tools/job_pool.h"
#include "level_tools/level_difficulty.h"
#include "level_tools/level_file.h"
#include "level_tools/level_loader.h"
#include "main/campaign.h"
#include "support/difficulty_levels.h"

namespace foldwick::bench {
namespace {

using Method = LevelDifficulty::Method;

// The difficulty measure of a level with twelve solution commands, on one
// thread or on all cores (wall-clock time). After the timed runs, the record
// is checked against the one the other method gives on one thread.
void BM_MeasureLevel(benchmark::State& state, Method method, bool all_cores) {
    const test::DifficultyLevel level = test::expedition_level();
    const LevelDifficulty::Plan plan = LevelDifficulty::solution_plan(level.solution);
    JobPool pool(all_cores ? JobPool::all_cores() : 1);
    DifficultyRecord record;
    for (auto _ : state) {
        record = LevelDifficulty::measure(level.spec, level.terrain, plan, method, pool);
        benchmark::DoNotOptimize(record.windows.data());
    }
    state.counters["threads"] = pool.threads();
    const Method other = method == Method::FAST ? Method::LITERAL : Method::FAST;
    if (record != LevelDifficulty::measure(level.spec, level.terrain, plan, other)) {
        state.SkipWithError("the measure gave another record with the other method or thread count");
    }
    if (!record.won || record.actions < 12)
        state.SkipWithError("the solution no longer wins with twelve commands");
}
BENCHMARK_CAPTURE(BM_MeasureLevel, fast_1_thread, Method::FAST, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MeasureLevel, literal_1_thread, Method::LITERAL, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MeasureLevel, fast_all_cores, Method::FAST, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_MeasureLevel, literal_all_cores, Method::LITERAL, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The difficulty measure of each campaign level as `check` runs it, with each
// method on one thread and on all cores (wall-clock time), so the two methods
// can be compared level by level.
void BM_MeasureCampaignLevel(benchmark::State& state, std::string_view scene, Method method, bool all_cores) {
    const LevelFileResult file = LevelFile::load(Campaign::level_path(scene));
    if (!file.level) {
        state.SkipWithError(file.error.c_str());
        return;
    }
    const LevelSpec spec = LevelLoader::build_spec(*file.level);
    const TerrainMask terrain = LevelLoader::build_mask(*file.level);
    const LevelDifficulty::Plan plan = LevelDifficulty::solution_plan(file.level->solution_commands());
    JobPool pool(all_cores ? JobPool::all_cores() : 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(LevelDifficulty::measure(spec, terrain, plan, method, pool).index);
    }
}

bool register_campaign_levels() {
    std::vector<std::string_view> scenes = {Campaign::PLAYGROUND};
    scenes.insert(scenes.end(), Campaign::SCENES.begin(), Campaign::SCENES.end());
    const std::pair<const char*, Method> methods[] = {{"fast", Method::FAST}, {"literal", Method::LITERAL}};
    for (const std::string_view scene : scenes) {
        const std::string level = std::filesystem::path(scene).filename().string();
        for (const bool all_cores : {false, true}) {
            for (const auto& [method_name, method] : methods) {
                const std::string name = "BM_MeasureCampaignLevel/" + level + "/" + method_name +
                                         (all_cores ? "_all_cores" : "_1_thread");
                benchmark::RegisterBenchmark(name.c_str(), BM_MeasureCampaignLevel, scene, method, all_cores)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
        }
    }
    return true;
}
const bool CAMPAIGN_LEVELS_REGISTERED = register_campaign_levels();

}  // namespace
}  // namespace foldwick::bench
