#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace foldwick {

class LevelSim;

// The summary of one run for tests and reviews: frame times, the mission's counts, its command log and
// every sound played, in order.
class RunReport {
public:
    // Counts one frame that took `milliseconds` of the main thread's time.
    void add_frame(double milliseconds);
    // Notes a sound played.
    void add_sound(std::string name) { _sounds.push_back(std::move(name)); }
    // {"frames", "frame_ms_mean", "frame_ms_worst", "tick", "spawned", "saved", "lost", "finished", "won",
    // "commands", "sounds"}, then the keys of `presentation`; the mission's keys are 0 or false without a
    // simulation.
    nlohmann::ordered_json to_json(const LevelSim* sim, const nlohmann::ordered_json& presentation =
                                                            nlohmann::ordered_json::object()) const;

private:
    int _frames = 0;
    double _total_ms = 0.0;
    double _worst_ms = 0.0;
    std::vector<std::string> _sounds;
};

}  // namespace foldwick
