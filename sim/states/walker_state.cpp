/*
 * Moves a mimble one column a tick along the terrain's surface. The next column decides the
 * outcome: a low rise or drop is followed, a high wall is climbed or turned from, and a deeper
 * drop starts a fall.
 */
#include "sim/states/walker_state.h"

#include "sim/sim_const.h"
#include "sim/state_context.h"

namespace foldwick {
namespace {

// Solid cells stacked directly above (x, y), counted up to one more than a step.
int wall_height_above(const TerrainMask& mask, int x, int y) {
    // The count stops at MAX_STEP_UP + 1, which is enough to tell a wall from a step.
    int up = 0;
    while (up <= SimConst::MAX_STEP_UP && mask.is_solid(x, y - up - 1)) ++up;
    return up;
}

}  // namespace

void WalkerState::tick(Mimble& mimble, StateContext context) const {
    // A turn at a blocker costs no tick; the step below already uses the new direction.
    if (context.is_blocked(mimble)) mimble.dir = -mimble.dir;
    const TerrainMask& mask = context.mask();
    const int nx = mimble.x + mimble.dir;
    if (mask.is_solid(nx, mimble.y)) {
        const int up = wall_height_above(mask, nx, mimble.y);
        if (up > SimConst::MAX_STEP_UP) {
            // Columns outside the grid are solid at every height and so look like a high wall; a
            // climber must turn there, as it has nothing to climb.
            const bool inside = nx >= 0 && nx < mask.width();
            if (mimble.can_climb && inside) {
                context.set_state(mimble, State::CLIMBER);
            } else {
                mimble.dir = -mimble.dir;
            }
            return;
        }
        mimble.x = nx;
        // With two solid cells above row y, up is 2 and the new floor is row y - 2.
        mimble.y -= up;
        return;
    }
    for (int down = 1; down <= SimConst::MAX_STEP_DOWN; ++down) {
        if (mask.is_solid(nx, mimble.y + down)) {
            mimble.x = nx;
            mimble.y += down;
            return;
        }
    }
    mimble.x = nx;
    mimble.y += SimConst::MAX_STEP_DOWN;
    // The faller's enter sets fall_distance to 0, so the assignment below must follow this call.
    context.set_state(mimble, State::FALLER);
    // The rows already dropped count toward the fall.
    mimble.fall_distance = SimConst::MAX_STEP_DOWN;
}

}  // namespace foldwick
