#pragma once

#include "sim/mimble_state.h"

namespace foldwick {

// Dying after a long fall.
class SplattingState : public MimbleState {
public:
    void enter(Mimble& mimble, StateContext context) const override;
    void tick(Mimble& mimble, StateContext context) const override;
};

}  // namespace foldwick
