/*
 * Reports DROWN on entry and removes the mimble as lost after DROWN_TICKS. Until then it moves one
 * column in its facing direction on each drift tick.
 */
#include "sim/states/drowning_state.h"

#include "sim/sim_const.h"
#include "sim/state_context.h"

namespace foldwick {

void DrowningState::enter(Mimble& mimble, StateContext context) const {
    mimble.bomb_ticks = -1;
    context.emit_event(EventType::DROWN, mimble);
}

void DrowningState::tick(Mimble& mimble, StateContext context) const {
    if (mimble.state_ticks >= SimConst::DROWN_TICKS) {
        context.emit_event(EventType::DROWNED, mimble);
        context.remove_mimble(mimble, false);
        return;
    }
    const bool drift_tick = mimble.state_ticks % SimConst::DROWN_DRIFT_TICKS == 0;
    // hazard_at reports water only in an empty cell inside the grid, so the drift stops at a bank,
    // a brick or the level's edge.
    if (drift_tick &&
        context.mask().hazard_at(mimble.x + mimble.dir, mimble.y) == TerrainMask::Special::WATER) {
        mimble.x += mimble.dir;
    }
}

}  // namespace foldwick
