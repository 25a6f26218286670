/*
 * Loads a level and an optional command list, then steps a replay and gathers its events. A file
 * that can't be used ends the run early with an error and no replay.
 */
#include "tools/sim_run.h"

#include "level_tools/level_file.h"
#include "level_tools/level_loader.h"
#include "tools/json_file.h"
#include "tools/sim_json.h"

namespace foldwick {
namespace {

// Gives every event it drains the current tick count, so it has to run after each step.
void collect_events(SimReplay& replay, nlohmann::json& events) {
    const int tick = replay.sim().tick_count();
    for (const SimEvent& event : replay.sim().take_events()) events.push_back(SimJson::event(event, tick));
}

}  // namespace

SimRunResult SimRun::run(const SimRunRequest& request) {
    SimRunResult result;
    LevelFileResult loaded = LevelFile::load(request.level);
    if (!loaded.level) {
        result.error = loaded.error;
        return result;
    }
    nlohmann::json commands = nlohmann::json::array();
    if (request.commands) {
        JsonFileResult read = JsonFile::read(*request.commands);
        if (!read.document) {
            result.error = read.error;
            return result;
        }
        if (!read.document->is_array()) {
            result.error = request.commands->string() + ": expected a JSON array of command records";
            return result;
        }
        commands = std::move(*read.document);
    }
    LevelSim sim(LevelLoader::build_spec(*loaded.level), LevelLoader::build_mask(*loaded.level));
    SimReplay& replay = result.replay.emplace(std::move(sim), commands);
    // Events already waiting before the first step are taken here, under the starting tick count.
    collect_events(replay, result.events);
    // With `ticks` at 0 no step is made.
    while (!request.ticks || replay.sim().tick_count() < *request.ticks) {
        const bool running = replay.step();
        // Collecting before the `break` keeps the events of the final step.
        collect_events(replay, result.events);
        if (!running) break;
    }
    return result;
}

}  // namespace foldwick
