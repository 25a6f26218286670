#include "sim/mimble_state.h"

namespace foldwick {

void MimbleState::enter(Mimble&, LevelSim&) const {}

void MimbleState::tick(Mimble&, LevelSim&) const {}

}  // namespace foldwick
