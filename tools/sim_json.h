#pragma once

#include <nlohmann/json.hpp>

#include "sim/command_record.h"
#include "sim/level_sim.h"

namespace foldwick {

// Simulation records as the tools print them: each field under its own name.
class SimJson {
public:
    static nlohmann::json mimble(const Mimble& mimble);
    // An event with the tick count at the moment it was emitted.
    static nlohmann::json event(const SimEvent& event, int tick);
    static nlohmann::json command(const CommandRecord& command);
    static nlohmann::json commands(const std::vector<CommandRecord>& commands);
    // The counters, stock, terrain digest and mimbles of a simulation.
    static nlohmann::json state(const LevelSim& sim);
};

}  // namespace foldwick
