#pragma once

#include "sim/mimble_state.h"

namespace foldwick {

// Dying in water, drifting with the current.
class DrowningState : public MimbleState {
public:
    void enter(Mimble& mimble, StateContext context) const override;
    void tick(Mimble& mimble, StateContext context) const override;
};

}  // namespace foldwick
