/*
 * Sinks FLOATER_SPEED rows a tick, testing the footing before each one, and lands as a walker
 * whatever the distance fallen.
 */
#include "sim/states/floater_state.h"

#include "sim/sim_const.h"
#include "sim/state_context.h"

namespace foldwick {

void FloaterState::tick(Mimble& mimble, StateContext context) const {
    for (int step = 0; step < SimConst::FLOATER_SPEED; ++step) {
        if (context.mask().is_solid(mimble.x, mimble.y)) {
            context.set_state(mimble, State::WALKER);
            return;
        }
        ++mimble.y;
        ++mimble.fall_distance;
    }
}

}  // namespace foldwick
