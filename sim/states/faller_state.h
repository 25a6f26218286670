#pragma once

#include "sim/mimble_state.h"

namespace foldwick {

// Falling three rows a tick; opens a parachute or lands, safely or not.
class FallerState : public MimbleState {
public:
    void enter(Mimble& mimble, StateContext context) const override;
    void tick(Mimble& mimble, StateContext context) const override;
};

}  // namespace foldwick
