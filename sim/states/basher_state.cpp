/*
 * Cuts a level tunnel by clearing a body-high slice ahead and moving one column into it at each
 * step. Footing is tested on every tick, while the cutting runs only when state_ticks reaches a
 * multiple of the step length. Each step first looks for something it may not cut, then for
 * anything left to cut, and only then erases and moves.
 */
#include "sim/states/basher_state.h"

#include "sim/sim_const.h"
#include "sim/state_context.h"

namespace foldwick {
namespace {

// Left column of the `reach` columns directly ahead of the mimble.
int first_column_ahead(const Mimble& mimble, int reach) {
    // With a reach of 4 at x = 10 this gives 11 facing right (columns 11 to 14) and 6 facing left
    // (columns 6 to 9).
    return mimble.dir > 0 ? mimble.x + 1 : mimble.x - reach;
}

}  // namespace

void BasherState::tick(Mimble& mimble, StateContext context) const {
    TerrainMask& mask = context.mask();
    if (!mask.is_solid(mimble.x, mimble.y)) {
        context.set_state(mimble, State::FALLER);
        return;
    }
    if (mimble.state_ticks % SimConst::BASHER_TICKS_PER_STEP != 0) return;
    // The slice ends at row y - 1, so the floor row y stays whole under the tunnel.
    const int top = mimble.y - SimConst::MIMBLE_HEIGHT;
    const int rows = SimConst::MIMBLE_HEIGHT;
    const int slice_x = first_column_ahead(mimble, SimConst::BASHER_REACH);
    // Rectangle queries clip to the grid and would miss the side walls, so the farthest column is
    // tested separately.
    const int far_x = mimble.x + SimConst::BASHER_REACH * mimble.dir;
    const bool off_grid = far_x < 0 || far_x >= mask.width();
    if (off_grid || mask.has_steel_in_rect(slice_x, top, SimConst::BASHER_REACH, rows) ||
        mask.has_one_way_against(slice_x, top, SimConst::BASHER_REACH, rows, mimble.dir)) {
        context.emit_event(EventType::STEEL, mimble);
        mimble.dir = -mimble.dir;
        context.set_state(mimble, State::WALKER);
        return;
    }
    const int lookahead_x = first_column_ahead(mimble, SimConst::BASHER_LOOKAHEAD);
    if (!mask.has_solid_in_rect(lookahead_x, top, SimConst::BASHER_LOOKAHEAD, rows)) {
        context.set_state(mimble, State::WALKER);
        return;
    }
    if (mask.erase_rect(slice_x, top, SimConst::BASHER_REACH, rows))
        context.emit_event(EventType::BASH, mimble);
    mimble.x += mimble.dir;
}

}  // namespace foldwick
