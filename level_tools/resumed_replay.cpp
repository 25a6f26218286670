#include "level_tools/resumed_replay.h"

#include "sim/sim_const.h"

namespace foldwick {

ResumedReplay::ResumedReplay(LevelSim fresh_sim, const std::vector<CommandRecord>& commands)
    : ResumedReplay(std::move(fresh_sim), commands, 0, SimConst::HATCH_OPEN_TICKS) {}

ResumedReplay::ResumedReplay(LevelSim sim, const std::vector<CommandRecord>& commands, std::size_t cursor,
                             int next_release_tick)
    : _sim(std::move(sim)), _commands(&commands), _cursor(cursor), _next_release_tick(next_release_tick) {}

ResumedReplay ResumedReplay::resumed_with(const std::vector<CommandRecord>& commands) const {
    ResumedReplay copy(_sim.snapshot(), commands, _cursor, _next_release_tick);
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

void ResumedReplay::run_tick() {
    const int spawned_before = _sim.spawned();
    _sim.tick();
    if (_sim.spawned() != spawned_before) {
        _next_release_tick = _sim.tick_count() + _sim.spawn_interval_ticks();
    }
}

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

// A running nuke keeps its next arming tick to itself, so nuking states are never taken as equal.
bool ResumedReplay::same_state_as(const ResumedReplay& other) const {
    const LevelSim& a = _sim;
    const LevelSim& b = other._sim;
    return !_failed && !other._failed && _cursor == other._cursor &&
           _next_release_tick == other._next_release_tick && !a.nuking() && !b.nuking() &&
           a.tick_count() == b.tick_count() && a.finished() == b.finished() && a.spawned() == b.spawned() &&
           a.saved() == b.saved() && a.lost() == b.lost() && a.release_rate() == b.release_rate() &&
           a.skills() == b.skills() && a.trap_ready() == b.trap_ready() && a.trap_fired() == b.trap_fired() &&
           a.mimbles() == b.mimbles() && a.mask().data() == b.mask().data();
}

}  // namespace foldwick
