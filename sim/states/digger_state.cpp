/*
 * Removes the row the mimble stands on and lowers it by one, until steel stops it or the ground
 * runs out.
 */
#include "sim/states/digger_state.h"

#include "sim/sim_const.h"
#include "sim/state_context.h"

namespace foldwick {

void DiggerState::tick(Mimble& mimble, StateContext context) const {
    if (mimble.state_ticks % SimConst::DIGGER_TICKS_PER_ROW != 0) return;
    TerrainMask& mask = context.mask();
    const int left = mimble.x - SimConst::DIGGER_HALF_WIDTH;
    // A half width of 4 gives 9 columns, centred on x.
    const int width = 2 * SimConst::DIGGER_HALF_WIDTH + 1;
    // Steel anywhere in the row stops the dig before a cell is erased, so no row is left half cut.
    if (mask.has_steel_in_rect(left, mimble.y, width, 1)) {
        context.emit_event(EventType::STEEL, mimble);
        context.set_state(mimble, State::WALKER);
        return;
    }
    if (mask.erase_rect(left, mimble.y, width, 1)) context.emit_event(EventType::DIG, mimble);
    mimble.y += 1;
    if (!mask.is_solid(mimble.x, mimble.y)) context.set_state(mimble, State::FALLER);
}

}  // namespace foldwick
