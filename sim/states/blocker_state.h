#pragma once

#include "sim/mimble_state.h"

namespace foldwick {

// Standing still; walkers turn at its field (see LevelSim::is_blocked).
class BlockerState : public MimbleState {
public:
    void tick(Mimble& mimble, StateContext context) const override;
};

}  // namespace foldwick
