#include "level_tools/resumed_replay.h"

namespace foldwick {

ResumedReplay::ResumedReplay(LevelSim fresh_sim, const std::vector<CommandRecord>& commands)
    : ResumedReplay(std::move(fresh_sim), commands, 0) {}

ResumedReplay::ResumedReplay(LevelSim sim, const std::vector<CommandRecord>& commands, std::size_t cursor)
    : _sim(std::move(sim)), _commands(&commands), _cursor(cursor) {}

ResumedReplay ResumedReplay::resumed_with(const std::vector<CommandRecord>& commands) const {
    ResumedReplay copy(_sim.snapshot(), commands, _cursor);
    copy._failed = _failed;
    return copy;
}

bool ResumedReplay::apply_due_commands() {
    while (!_failed && !all_applied() && (*_commands)[_cursor].tick == _sim.tick_count()) {
        const CommandRecord& command = (*_commands)[_cursor];
        if (_sim.apply_command(command.kind, command.target, command.value)) {
            ++_cursor;
        } else {
            _failed = true;
        }
    }
    return !_failed;
}

void ResumedReplay::run_tick() { _sim.tick(); }

std::optional<bool> ResumedReplay::settled_outcome() const {
    if (_failed) return false;
    // Nothing left that could be refused, saves never go back, and the time
    // limit ends every run: it will finish won.
    if (all_applied() && _sim.saved() >= _sim.spec().save_required) return true;
    if (!can_still_reach_required()) return false;
    // SimReplay stops stepping a finished level; with commands left, that is its
    // error that the level ended before the last command.
    if (_sim.finished()) return false;
    return std::nullopt;
}

bool ResumedReplay::can_still_reach_required() const {
    return _sim.saved() + _sim.mimbles_out() + _sim.mimbles_waiting() >= _sim.spec().save_required;
}

bool ResumedReplay::same_state_as(const ResumedReplay& other) const {
    return !_failed && !other._failed && _cursor == other._cursor && _sim.plays_on_like(other._sim);
}

}  // namespace foldwick
