#pragma once

#include <cstddef>
#include <vector>

#include "sim/command_record.h"
#include "sim/level_sim.h"

namespace foldwick {

// Carries on a replay of a sorted, already validated command list from a state
// that a SimReplay of the same list would have reached: right after a tick (or
// fresh), with the commands before `cursor` applied and none due yet. Steps
// exactly as SimReplay does, and can tell early how the replay will end.
class ResumedReplay {
public:
    // `commands` must outlive the replay.
    ResumedReplay(LevelSim sim, const std::vector<CommandRecord>& commands, std::size_t cursor);

    // Applies the commands due now, then notes a level that ended before the last
    // command, as SimReplay does after each tick; false once an error occurred.
    bool apply_due_commands();
    // Advances the simulation one tick without applying anything.
    void run_tick() { _sim.tick(); }
    // One tick and the commands due after it; false once there is an error or the level is over.
    bool step();
    // Whether the replay, stepped until it stops, ends without error, finished and won.
    // Stops as soon as that can no longer change; begins by applying the commands due now.
    bool ends_won();

    bool has_error() const { return _failed; }
    std::size_t cursor() const { return _cursor; }
    const LevelSim& sim() const { return _sim; }

private:
    bool all_applied() const { return _cursor == _commands->size(); }
    bool can_still_reach_required() const;

    LevelSim _sim;
    const std::vector<CommandRecord>* _commands;
    std::size_t _cursor;
    bool _failed = false;
};

}  // namespace foldwick
