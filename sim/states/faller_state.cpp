/*
 * Drops the mimble row by row within a tick, testing before each row, so it cannot pass through a
 * thin floor. The distance gathered on the way decides between parachute, safe landing and splat.
 */
#include "sim/states/faller_state.h"

#include "sim/sim_const.h"
#include "sim/state_context.h"

namespace foldwick {

void FallerState::enter(Mimble& mimble, StateContext) const { mimble.fall_distance = 0; }

void FallerState::tick(Mimble& mimble, StateContext context) const {
    for (int step = 0; step < SimConst::FALL_SPEED; ++step) {
        // The parachute opens before the landing test, even right above the ground.
        if (mimble.has_floater && mimble.fall_distance >= SimConst::FLOATER_OPEN_DISTANCE) {
            context.set_state(mimble, State::FLOATER);
            return;
        }
        if (context.mask().is_solid(mimble.x, mimble.y)) {
            // The comparison is strict: a fall of exactly SAFE_FALL_DISTANCE rows is survived and
            // one row more is not.
            const bool too_far = mimble.fall_distance > SimConst::SAFE_FALL_DISTANCE;
            context.set_state(mimble, too_far ? State::SPLATTING : State::WALKER);
            return;
        }
        ++mimble.y;
        ++mimble.fall_distance;
    }
}

}  // namespace foldwick
