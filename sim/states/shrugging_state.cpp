/*
 * Waits out SHRUG_TICKS and then walks on; losing the ground is tested first and ends the pause
 * early with a fall.
 */
#include "sim/states/shrugging_state.h"

#include "sim/sim_const.h"
#include "sim/state_context.h"

namespace foldwick {

void ShruggingState::tick(Mimble& mimble, StateContext context) const {
    if (!context.mask().is_solid(mimble.x, mimble.y)) {
        context.set_state(mimble, State::FALLER);
    } else if (mimble.state_ticks >= SimConst::SHRUG_TICKS) {
        context.set_state(mimble, State::WALKER);
    }
}

}  // namespace foldwick
