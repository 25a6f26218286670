/*
 * Reports SPLAT on entry and, once SPLAT_TICKS have passed, removes the mimble as lost, with no
 * further event from here.
 */
#include "sim/states/splatting_state.h"

#include "sim/sim_const.h"
#include "sim/state_context.h"

namespace foldwick {

void SplattingState::enter(Mimble& mimble, StateContext context) const {
    context.emit_event(EventType::SPLAT, mimble);
}

void SplattingState::tick(Mimble& mimble, StateContext context) const {
    if (mimble.state_ticks >= SimConst::SPLAT_TICKS) context.remove_mimble(mimble, false);
}

}  // namespace foldwick
