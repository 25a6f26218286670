/*
 * Keeps a running count, sum and maximum of frame times, so individual frames are not kept, and
 * combines them with the simulation's counts when the report is built.
 */
#include "main/run_report.h"

#include <algorithm>

#include "sim/level_sim.h"
#include "sim/sim_replay.h"

namespace foldwick {

void RunReport::add_frame(double milliseconds) {
    ++_frames;
    _total_ms += milliseconds;
    _worst_ms = std::max(_worst_ms, milliseconds);
}

nlohmann::ordered_json RunReport::to_json(const LevelSim* sim,
                                          const nlohmann::ordered_json& presentation) const {
    nlohmann::ordered_json report;
    report["frames"] = _frames;
    // With no frames, 0.0 / 0 would give NaN, which JSON cannot hold; two frames of 10 and 20 ms
    // give 15.
    report["frame_ms_mean"] = _frames == 0 ? 0.0 : _total_ms / _frames;
    report["frame_ms_worst"] = _worst_ms;
    report["tick"] = sim == nullptr ? 0 : sim->tick_count();
    report["spawned"] = sim == nullptr ? 0 : sim->spawned();
    report["saved"] = sim == nullptr ? 0 : sim->saved();
    report["lost"] = sim == nullptr ? 0 : sim->lost();
    report["finished"] = sim != nullptr && sim->finished();
    report["won"] = sim != nullptr && sim->is_won();
    report["commands"] = sim == nullptr ? nlohmann::json::array() : SimReplay::to_json(sim->command_log());
    report["sounds"] = _sounds;
    // Merged last, so a key already in the report takes the new value but keeps its position.
    for (const auto& [key, value] : presentation.items()) report[key] = value;
    return report;
}

}  // namespace foldwick
