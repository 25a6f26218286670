#include "sim/states/drowning_state.h"

#include "sim/level_sim.h"
#include "sim/sim_const.h"

namespace foldwick {

void DrowningState::enter(Mimble& mimble, LevelSim& sim) const {
    mimble.bomb_ticks = -1;
    sim.emit_event(EventType::DROWN, mimble);
}

void DrowningState::tick(Mimble& mimble, LevelSim& sim) const {
    if (mimble.state_ticks >= SimConst::DROWN_TICKS) {
        sim.emit_event(EventType::DROWNED, mimble);
        sim.remove_mimble(mimble, false);
        return;
    }
    const bool drift_tick = mimble.state_ticks % SimConst::DROWN_DRIFT_TICKS == 0;
    if (drift_tick && sim.mask().hazard_at(mimble.x + mimble.dir, mimble.y) == TerrainMask::Special::WATER) {
        mimble.x += mimble.dir;
    }
}

}  // namespace foldwick
