/*
 * Moves up beside a wall in the next column until it finds a ledge to stand on, a ceiling or the
 * end of the wall. Leaving without a ledge turns the mimble away from the wall and lets it fall.
 */
#include "sim/states/climber_state.h"

#include "sim/sim_const.h"
#include "sim/state_context.h"

namespace foldwick {
namespace {

void detach(Mimble& mimble, StateContext context) {
    mimble.dir = -mimble.dir;
    context.set_state(mimble, State::FALLER);
}

}  // namespace

void ClimberState::tick(Mimble& mimble, StateContext context) const {
    const TerrainMask& mask = context.mask();
    const int nx = mimble.x + mimble.dir;
    const bool outside = nx < 0 || nx >= mask.width();
    // The cell just above the head is tested before rising, so the body never climbs into a
    // ceiling.
    if (outside || mask.is_solid(mimble.x, mimble.y - SimConst::MIMBLE_HEIGHT)) {
        detach(mimble, context);
        return;
    }
    if (mask.is_solid(nx, mimble.y - 1)) {
        --mimble.y;
        return;
    }
    const bool room_on_top =
        !mask.has_solid_in_rect(nx, mimble.y - SimConst::MIMBLE_HEIGHT, 1, SimConst::MIMBLE_HEIGHT);
    // A ledge needs a solid cell at row y with the body's full height empty above it, since the
    // mimble moves sideways without changing y.
    if (mask.is_solid(nx, mimble.y) && room_on_top) {
        mimble.x = nx;
        context.set_state(mimble, State::WALKER);
        return;
    }
    detach(mimble, context);
}

}  // namespace foldwick
