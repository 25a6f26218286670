#pragma once

#include "sim/mimble_state.h"

namespace foldwick {

// Tunnelling diagonally downward.
class MinerState : public MimbleState {
public:
    void tick(Mimble& mimble, StateContext context) const override;
};

}  // namespace foldwick
