#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "sim/sim_replay.h"

namespace foldwick {

// What to run: a level file, an optional command list file and where to stop.
struct SimRunRequest {
    std::filesystem::path level;
    std::optional<std::filesystem::path> commands;
    std::optional<int> ticks;
};

// A level replayed to its stop, with every event it emitted.
struct SimRunResult {
    std::optional<SimReplay> replay;
    // Each event with the tick count at which it was emitted.
    nlohmann::json events = nlohmann::json::array();
    // Why the files could not be used; empty when `replay` holds a value.
    std::string error;
};

// Builds a level from its file and replays a command list on it strictly,
// until the given tick, the end of the level or a replay error.
class SimRun {
public:
    static SimRunResult run(const SimRunRequest& request);
};

}  // namespace foldwick
