/*
 * Cuts a descending tunnel: each step clears a block around the mimble, then moves it forward and
 * one row down. Footing is tested on every tick, before the step timing. Steel, one-way cells
 * against the direction or the grid's side turn it back into a walker before anything is erased.
 */
#include "sim/states/miner_state.h"

#include <algorithm>

#include "sim/sim_const.h"
#include "sim/state_context.h"

namespace foldwick {
namespace {

constexpr int MINER_REACH_BEHIND = 2;

}  // namespace

void MinerState::tick(Mimble& mimble, StateContext context) const {
    TerrainMask& mask = context.mask();
    if (!mask.is_solid(mimble.x, mimble.y)) {
        context.set_state(mimble, State::FALLER);
        return;
    }
    if (mimble.state_ticks % SimConst::MINER_TICKS_PER_STEP != 0) return;
    const int front_x = mimble.x + SimConst::MINER_REACH * mimble.dir;
    const int back_x = mimble.x - MINER_REACH_BEHIND * mimble.dir;
    // With a reach of 5 at x = 20, facing right spans 18 to 25 and facing left 15 to 22; either
    // way left is 18 or 15 and width is 8.
    const int left = std::min(front_x, back_x);
    const int width = std::max(front_x, back_x) - left + 1;
    const int top = mimble.y - SimConst::MIMBLE_HEIGHT;
    // The extra row is the floor row y itself, which has to go for the tunnel to descend.
    const int rows = SimConst::MIMBLE_HEIGHT + 1;
    const bool off_grid = front_x < 0 || front_x >= mask.width();
    if (off_grid || mask.has_steel_in_rect(left, top, width, rows) ||
        mask.has_one_way_against(left, top, width, rows, mimble.dir)) {
        context.emit_event(EventType::STEEL, mimble);
        mimble.dir = -mimble.dir;
        context.set_state(mimble, State::WALKER);
        return;
    }
    if (mask.erase_rect(left, top, width, rows)) context.emit_event(EventType::MINE, mimble);
    mimble.x += SimConst::MINER_STEP_X * mimble.dir;
    mimble.y += 1;
    // The new footing is the row below the block just erased; if that is empty, the mimble has
    // broken through and falls.
    if (!mask.is_solid(mimble.x, mimble.y)) context.set_state(mimble, State::FALLER);
}

}  // namespace foldwick
