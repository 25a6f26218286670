#include "sim/states/digger_state.h"

#include "sim/level_sim.h"
#include "sim/sim_const.h"

namespace foldwick {

void DiggerState::tick(Mimble& mimble, LevelSim& sim) const {
    if (mimble.state_ticks % SimConst::DIGGER_TICKS_PER_ROW != 0) return;
    TerrainMask& mask = sim.mask();
    const int left = mimble.x - SimConst::DIGGER_HALF_WIDTH;
    const int width = 2 * SimConst::DIGGER_HALF_WIDTH + 1;
    if (mask.has_steel_in_rect(left, mimble.y, width, 1)) {
        sim.emit_event(EventType::STEEL, mimble);
        sim.set_state(mimble, State::WALKER);
        return;
    }
    if (mask.erase_rect(left, mimble.y, width, 1)) sim.emit_event(EventType::DIG, mimble);
    mimble.y += 1;
    if (!mask.is_solid(mimble.x, mimble.y)) sim.set_state(mimble, State::FALLER);
}

}  // namespace foldwick
