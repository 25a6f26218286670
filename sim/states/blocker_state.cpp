/*
 * Holds its place while the cell under it is solid and falls otherwise.
 */
#include "sim/states/blocker_state.h"

#include "sim/state_context.h"

namespace foldwick {

void BlockerState::tick(Mimble& mimble, StateContext context) const {
    if (!context.mask().is_solid(mimble.x, mimble.y)) context.set_state(mimble, State::FALLER);
}

}  // namespace foldwick
