#pragma once

#include "sim/level_sim.h"

namespace foldwick {

// What a state behaviour may do to the simulation it runs in: read and change
// the terrain, switch a mimble's state, take it out and report events. Only
// the simulation makes one, for the length of a call; small enough to pass by value.
class StateContext {
public:
    const TerrainMask& mask() const { return _sim._state.mask; }
    // The terrain, for the behaviours that carve and build.
    TerrainMask& mask() { return _sim._state.mask; }
    // Switches state, resets state_ticks and runs the new behaviour's enter.
    void set_state(Mimble& mimble, State state) { _sim.set_state(mimble, state); }
    // Takes a mimble out of the level, counting it as saved or lost.
    void remove_mimble(Mimble& mimble, bool was_saved) { _sim.remove_mimble(mimble, was_saved); }
    // Appends an event built from the mimble's current fields.
    void emit_event(EventType type, const Mimble& mimble, int value = 0) {
        _sim.emit_event(type, mimble, value);
    }
    // Whether a present blocker stands just ahead of this walker.
    bool is_blocked(const Mimble& mimble) const { return _sim.is_blocked(mimble); }

private:
    friend class LevelSim;
    explicit StateContext(LevelSim& sim) : _sim(sim) {}

    LevelSim& _sim;
};

}  // namespace foldwick
