#include "sim/states/splatting_state.h"

#include "sim/level_sim.h"
#include "sim/sim_const.h"

namespace foldwick {

void SplattingState::enter(Mimble& mimble, LevelSim& sim) const {
    sim.emit_event(EventType::SPLAT, mimble);
}

void SplattingState::tick(Mimble& mimble, LevelSim& sim) const {
    if (mimble.state_ticks >= SimConst::SPLAT_TICKS) sim.remove_mimble(mimble, false);
}

}  // namespace foldwick
