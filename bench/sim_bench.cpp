/*
 * Measures the simulation without any drawing, on the wide bench level played by the fixed skill
 * plan. One benchmark plays whole levels to their time limit, the other copies a simulation
 * stopped in mid-level.
 */
#include <cstdint>

#include <benchmark/benchmark.h>

#include "bench_level.h"
#include "sim/sim_const.h"
#include "skill_plan.h"

namespace foldwick::bench {
namespace {

// The 300 seconds must equal the time limit in BenchLevel's spec, or the check after each full run
// fails.
constexpr int FULL_TICKS = 300 * SimConst::TICKS_PER_SECOND;
constexpr int SNAPSHOT_TICK = 2000;

// Runs the plan until the level ends or reaches `ticks`; returns the present
// mimbles summed over every tick run.
std::int64_t run_plan(LevelSim& sim, SkillPlan& plan, int ticks) {
    // Counts work rather than ticks: 200 mimbles out for 10 ticks add 2000.
    std::int64_t updates = 0;
    while (!sim.finished() && sim.tick_count() < ticks) {
        plan.play(sim);
        sim.tick();
        updates += sim.mimbles_out();
    }
    return updates;
}

void BM_FullLevel(benchmark::State& state) {
    const BenchLevel level;
    std::int64_t updates = 0;
    for (auto _ : state) {
        // Copying the terrain is left out of the time. The plan is new as well, because its
        // counters belong to one simulation.
        state.PauseTiming();
        LevelSim sim = level.fresh_sim();
        SkillPlan plan;
        state.ResumeTiming();
        updates += run_plan(sim, plan, FULL_TICKS);
        if (sim.tick_count() != FULL_TICKS || !sim.finished()) {
            state.SkipWithError("the level did not run its full time");
            break;
        }
        benchmark::DoNotOptimize(sim.mimbles().data());
    }
    state.counters["mimble_updates_per_second"] =
        benchmark::Counter(static_cast<double>(updates), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullLevel)->Unit(benchmark::kMillisecond);

void BM_Snapshot(benchmark::State& state) {
    const BenchLevel level;
    LevelSim sim = level.fresh_sim();
    SkillPlan plan;
    run_plan(sim, plan, SNAPSHOT_TICK);
    if (sim.tick_count() != SNAPSHOT_TICK) {
        state.SkipWithError("the level ended before the snapshot tick");
        return;
    }
    // Each copy is destroyed within its iteration, so the time covers that too.
    for (auto _ : state) {
        LevelSim copy = sim.snapshot();
        benchmark::DoNotOptimize(copy.mimbles().data());
    }
}
BENCHMARK(BM_Snapshot)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace foldwick::bench
