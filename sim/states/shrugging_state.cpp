#include "sim/states/shrugging_state.h"

#include "sim/level_sim.h"
#include "sim/sim_const.h"

namespace foldwick {

void ShruggingState::tick(Mimble& mimble, LevelSim& sim) const {
    if (!sim.mask().is_solid(mimble.x, mimble.y)) {
        sim.set_state(mimble, State::FALLER);
    } else if (mimble.state_ticks >= SimConst::SHRUG_TICKS) {
        sim.set_state(mimble, State::WALKER);
    }
}

}  // namespace foldwick
