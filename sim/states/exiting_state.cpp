#include "sim/states/exiting_state.h"

#include "sim/level_sim.h"
#include "sim/sim_const.h"

namespace foldwick {

void ExitingState::enter(Mimble& mimble, LevelSim& sim) const {
    mimble.bomb_ticks = -1;
    sim.emit_event(EventType::EXIT, mimble);
}

void ExitingState::tick(Mimble& mimble, LevelSim& sim) const {
    if (mimble.state_ticks >= SimConst::EXIT_TICKS) sim.remove_mimble(mimble, true);
}

}  // namespace foldwick
