/*
 * Default hooks that do nothing, so a state overrides only what it needs.
 */
#include "sim/mimble_state.h"

#include "sim/state_context.h"

namespace foldwick {

void MimbleState::enter(Mimble&, StateContext) const {}

void MimbleState::tick(Mimble&, StateContext) const {}

}  // namespace foldwick
