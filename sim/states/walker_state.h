#pragma once

#include "sim/mimble_state.h"

namespace foldwick {

// Walking one column a tick, stepping up and down, turning at walls and blockers.
class WalkerState : public MimbleState {
public:
    void tick(Mimble& mimble, StateContext context) const override;
};

}  // namespace foldwick
