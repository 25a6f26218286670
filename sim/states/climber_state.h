#pragma once

#include "sim/mimble_state.h"

namespace foldwick {

// Climbing a wall one row a tick.
class ClimberState : public MimbleState {
public:
    void tick(Mimble& mimble, StateContext context) const override;
};

}  // namespace foldwick
