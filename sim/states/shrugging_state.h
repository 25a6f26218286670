#pragma once

#include "sim/mimble_state.h"

namespace foldwick {

// A builder out of bricks pausing before it walks on.
class ShruggingState : public MimbleState {
public:
    void tick(Mimble& mimble, StateContext context) const override;
};

}  // namespace foldwick
