#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim/command_record.h"
#include "sim/level_sim.h"

namespace foldwick {

// Drives a fresh simulation through a command list, validated strictly before
// anything is applied. Problems end up in `error` as Czech text.
class SimReplay {
public:
    // Commands as JSON-like values, as stored in files (reals such as 12.0 are accepted).
    SimReplay(LevelSim fresh_sim, const nlohmann::json& commands);
    // Commands already typed, such as a level's solution or a command log.
    SimReplay(LevelSim fresh_sim, std::vector<CommandRecord> commands);

    // Commands as the records {"tick", "kind", "target", "value"} that the JSON constructor reads.
    static nlohmann::json to_json(const std::vector<CommandRecord>& commands);

    // Runs one tick and the commands due after it; true while there is no error.
    bool step();
    int commands_remaining() const { return static_cast<int>(_commands.size() - _cursor); }
    const std::string& error() const { return _error; }
    const LevelSim& sim() const { return _sim; }
    LevelSim& sim() { return _sim; }

private:
    bool check_fresh();
    void apply_due_commands();

    LevelSim _sim;
    std::string _error;
    std::vector<CommandRecord> _commands;
    std::size_t _cursor = 0;
};

}  // namespace foldwick
