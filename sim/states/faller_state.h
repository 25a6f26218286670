#pragma once

#include "sim/mimble_state.h"

namespace foldwick {

// Falling three rows a tick; opens a parachute or lands, safely or not.
class FallerState : public MimbleState {
public:
    void enter(Mimble& mimble, LevelSim& sim) const override;
    void tick(Mimble& mimble, LevelSim& sim) const override;
};

}  // namespace foldwick
