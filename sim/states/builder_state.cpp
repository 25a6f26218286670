/*
 * Lays a rising stair: on one tick of each brick cycle it places a row of brick, climbs onto it
 * and walks forward. It ends by turning into a walker at an obstacle, or by shrugging when the
 * bricks run out.
 */
#include "sim/states/builder_state.h"

#include "sim/sim_const.h"
#include "sim/state_context.h"

namespace foldwick {
namespace {

constexpr int STEPS_PER_BRICK = 2;

// Feet, just above the feet, or head in the column ahead.
bool is_obstructed(const TerrainMask& mask, int x, int y) {
    // Row y is not tested, because the brick just laid is expected to be solid there.
    return mask.is_solid(x, y - 1) || mask.is_solid(x, y - 2) ||
           mask.is_solid(x, y - (SimConst::MIMBLE_HEIGHT - 1));
}

}  // namespace

void BuilderState::enter(Mimble& mimble, StateContext) const {
    mimble.bricks_left = SimConst::BUILDER_BRICKS;
}

void BuilderState::tick(Mimble& mimble, StateContext context) const {
    if (!context.mask().is_solid(mimble.x, mimble.y)) {
        context.set_state(mimble, State::FALLER);
        return;
    }
    if (mimble.state_ticks % SimConst::BUILDER_TICKS_PER_BRICK != SimConst::BUILDER_BRICK_PHASE) return;
    // The brick starts under the mimble itself: with a width of 6 at x = 10 facing right it fills
    // columns 10 to 15. It must be laid before y goes up, as it becomes the new floor.
    context.mask().add_brick_row(mimble.x, mimble.x + mimble.dir * (SimConst::BRICK_WIDTH - 1), mimble.y - 1);
    --mimble.y;
    --mimble.bricks_left;
    const bool running_out = mimble.bricks_left < SimConst::BUILDER_WARNING_BRICKS;
    context.emit_event(running_out ? EventType::BRICK_WARNING : EventType::BRICK, mimble);
    for (int step = 0; step < STEPS_PER_BRICK; ++step) {
        const int nx = mimble.x + mimble.dir;
        // The grid's side edges count as solid and stop the stair too. This return comes before
        // the bricks_left test, so an obstructed last brick leads to walking, not shrugging.
        if (is_obstructed(context.mask(), nx, mimble.y)) {
            mimble.dir = -mimble.dir;
            context.set_state(mimble, State::WALKER);
            return;
        }
        mimble.x = nx;
    }
    if (mimble.bricks_left <= 0) context.set_state(mimble, State::SHRUGGING);
}

}  // namespace foldwick
