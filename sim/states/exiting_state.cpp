/*
 * Reports EXIT on entry and takes the mimble out as saved after EXIT_TICKS, without moving it or
 * testing its footing meanwhile.
 */
#include "sim/states/exiting_state.h"

#include "sim/sim_const.h"
#include "sim/state_context.h"

namespace foldwick {

void ExitingState::enter(Mimble& mimble, StateContext context) const {
    mimble.bomb_ticks = -1;
    context.emit_event(EventType::EXIT, mimble);
}

void ExitingState::tick(Mimble& mimble, StateContext context) const {
    if (mimble.state_ticks >= SimConst::EXIT_TICKS) context.remove_mimble(mimble, true);
}

}  // namespace foldwick
