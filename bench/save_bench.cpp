/*
 * Measures how long it takes to save a campaign store well filled with missions and commands. A
 * synthetic JSON body is written to a temporary folder and loaded back as a Progress, and the
 * timed loop then saves that same object again and again.
 */
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "main/progress.h"
#include "main/save_file.h"
#include "support/temp_folder.h"

namespace foldwick {
namespace {

using nlohmann::json;

constexpr int MISSIONS = 25;
constexpr int SUSPENDED_COMMANDS = 300;

// A store late in the campaign: every mission played, one attempt suspended
// after a long stretch of play.
json late_campaign_body() {
    json missions = json::object();
    for (int i = 0; i < MISSIONS; ++i) {
        // The values vary with the index so that the entries differ: mission 24 gets best_saved
        // 44, best_ticks 1500 + 37 * 24 = 2388, fails 0, plays 27 and wins 1.
        missions["mise_" + std::to_string(i)] = {{"best_saved", 20 + i}, {"best_ticks", 1500 + 37 * i},
                                                 {"completed", true},    {"fails", i % 4},
                                                 {"plays", 3 + i},       {"wins", 1 + i % 3}};
    }
    json commands = json::array();
    for (int i = 0; i < SUSPENDED_COMMANDS; ++i) {
        commands.push_back({{"kind", i % 3}, {"target", i % 60}, {"tick", 12 * i + 5}, {"value", i % 8}});
    }
    // The suspended tick, 12 * 300 + 40 = 3640, lies after the last command's tick, 12 * 299 + 5 =
    // 3593.
    const json suspended = {{"commands", std::move(commands)},
                            {"digest", std::string(64, 'a')},
                            {"mission", "mise_24"},
                            {"saved_at", 1767225600},
                            {"tick", 12 * SUSPENDED_COMMANDS + 40}};
    return {{"last_mission", "mise_24"}, {"missions", std::move(missions)}, {"suspended", suspended}};
}

// Argument 1 includes the two syncs a real save makes; argument 0 leaves the disk out.
void BM_SaveProgress(benchmark::State& state) {
    const test::TempFolder folder;
    const std::filesystem::path path = folder / "progress.json";
    SaveFile::write(path, late_campaign_body(), Progress::FORMAT);
    const Progress progress = Progress::load_from(path);
    // Stops the run if loading dropped anything, since a smaller store would give a misleading
    // time. The test of suspended() must come before it is dereferenced.
    if (progress.missions().size() != MISSIONS || !progress.suspended() ||
        progress.suspended()->commands.size() != SUSPENDED_COMMANDS) {
        state.SkipWithError("the store did not load as written");
        return;
    }
    const SaveFile::WriteOptions options{.sync = state.range(0) != 0};
    for (auto _ : state) {
        if (progress.save(options) != SaveFile::Error::OK) {
            state.SkipWithError("the save failed");
            return;
        }
    }
}
BENCHMARK(BM_SaveProgress)->ArgName("sync")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace foldwick
