#include "level_tools/resumed_replay.h"

namespace foldwick {

ResumedReplay::ResumedReplay(LevelSim sim, const std::vector<CommandRecord>& commands, std::size_t cursor)
    : _sim(std::move(sim)), _commands(&commands), _cursor(cursor) {}

bool ResumedReplay::apply_due_commands() {
    while (!_failed && !all_applied() && (*_commands)[_cursor].tick == _sim.tick_count()) {
        const CommandRecord& command = (*_commands)[_cursor];
        if (_sim.apply_command(command.kind, command.target, command.value)) {
            ++_cursor;
        } else {
            _failed = true;
        }
    }
    if (_sim.finished() && !all_applied()) _failed = true;
    return !_failed;
}

bool ResumedReplay::step() {
    if (_failed || _sim.finished()) return false;
    run_tick();
    return apply_due_commands();
}

bool ResumedReplay::ends_won() {
    if (!apply_due_commands()) return false;
    for (;;) {
        // Nothing left that could be refused, saves never go back, and the time
        // limit ends every run: it will finish won.
        if (all_applied() && _sim.saved() >= _sim.spec().save_required) return true;
        if (!can_still_reach_required()) return false;
        if (!step()) return false;  // an error, or over without enough saved
    }
}

bool ResumedReplay::can_still_reach_required() const {
    return _sim.saved() + _sim.mimbles_out() + _sim.mimbles_waiting() >= _sim.spec().save_required;
}

}  // namespace foldwick
