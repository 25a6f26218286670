#pragma once

#include "sim/mimble_state.h"

namespace foldwick {

// Tunnelling horizontally through the body rows ahead.
class BasherState : public MimbleState {
public:
    void tick(Mimble& mimble, StateContext context) const override;
};

}  // namespace foldwick
