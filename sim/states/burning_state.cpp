#include "sim/states/burning_state.h"

#include "sim/level_sim.h"
#include "sim/sim_const.h"

namespace foldwick {

void BurningState::enter(Mimble& mimble, LevelSim& sim) const {
    mimble.bomb_ticks = -1;
    sim.emit_event(EventType::BURN, mimble);
}

void BurningState::tick(Mimble& mimble, LevelSim& sim) const {
    if (mimble.state_ticks >= SimConst::BURN_TICKS) {
        sim.emit_event(EventType::BURNED, mimble);
        sim.remove_mimble(mimble, false);
    }
}

}  // namespace foldwick
