/*
 * Reports BURN on entry, lets the mimble stay for BURN_TICKS, then takes it out as lost.
 */
#include "sim/states/burning_state.h"

#include "sim/sim_const.h"
#include "sim/state_context.h"

namespace foldwick {

void BurningState::enter(Mimble& mimble, StateContext context) const {
    mimble.bomb_ticks = -1;
    context.emit_event(EventType::BURN, mimble);
}

void BurningState::tick(Mimble& mimble, StateContext context) const {
    if (mimble.state_ticks >= SimConst::BURN_TICKS) {
        // The event is built from the mimble's current fields, so it is sent before the removal.
        context.emit_event(EventType::BURNED, mimble);
        context.remove_mimble(mimble, false);
    }
}

}  // namespace foldwick
