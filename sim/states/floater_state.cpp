#include "sim/states/floater_state.h"

#include "sim/level_sim.h"
#include "sim/sim_const.h"

namespace foldwick {

void FloaterState::tick(Mimble& mimble, LevelSim& sim) const {
    for (int step = 0; step < SimConst::FLOATER_SPEED; ++step) {
        if (sim.mask().is_solid(mimble.x, mimble.y)) {
            sim.set_state(mimble, State::WALKER);
            return;
        }
        ++mimble.y;
        ++mimble.fall_distance;
    }
}

}  // namespace foldwick
