#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "sim/command_record.h"
#include "sim/level_sim.h"

namespace foldwick {

// A replay of a sorted, already validated command list that steps exactly as
// SimReplay does, but can be copied between ticks and carried on with another
// list that agrees with its own up to the cursor. It can also tell early how
// it will end, and whether it is in the same state as another replay.
class ResumedReplay {
public:
    // A replay of `commands` on a fresh simulation; `commands` must outlive it.
    ResumedReplay(LevelSim fresh_sim, const std::vector<CommandRecord>& commands);

    // A copy of this replay's state that goes on with `commands`, which must hold the same
    // commands as this replay's list before the cursor and must outlive the copy.
    ResumedReplay resumed_with(const std::vector<CommandRecord>& commands) const;

    // Applies the commands due now, as SimReplay does after each tick; false once one was refused.
    bool apply_due_commands();
    // Advances the simulation one tick without applying anything.
    void run_tick();
    // How the replay will end (won or not) once nothing can change that any more.
    std::optional<bool> settled_outcome() const;
    // Whether both replays are in the same state at the same point of the same
    // commands: with the same commands left, they then end the same way.
    bool same_state_as(const ResumedReplay& other) const;

    // A command was refused.
    bool has_error() const { return _failed; }
    std::size_t cursor() const { return _cursor; }
    const LevelSim& sim() const { return _sim; }

private:
    ResumedReplay(LevelSim sim, const std::vector<CommandRecord>& commands, std::size_t cursor);

    bool all_applied() const { return _cursor == _commands->size(); }
    bool can_still_reach_required() const;

    LevelSim _sim;
    const std::vector<CommandRecord>* _commands;
    std::size_t _cursor;
    bool _failed = false;
};

}  // namespace foldwick
