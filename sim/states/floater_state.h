#pragma once

#include "sim/mimble_state.h"

namespace foldwick {

// Gliding down under a parachute; never splats.
class FloaterState : public MimbleState {
public:
    void tick(Mimble& mimble, StateContext context) const override;
};

}  // namespace foldwick
