#include "sim/states/blocker_state.h"

#include "sim/level_sim.h"

namespace foldwick {

void BlockerState::tick(Mimble& mimble, LevelSim& sim) const {
    if (!sim.mask().is_solid(mimble.x, mimble.y)) sim.set_state(mimble, State::FALLER);
}

}  // namespace foldwick
