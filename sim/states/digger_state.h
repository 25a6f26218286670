#pragma once

#include "sim/mimble_state.h"

namespace foldwick {

// Digging straight down, one row every second tick.
class DiggerState : public MimbleState {
public:
    void tick(Mimble& mimble, StateContext context) const override;
};

}  // namespace foldwick
