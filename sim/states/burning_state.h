/*
 * Declares a behaviour in two parts: enter starts the burning and tick ends it.
 */
#pragma once

#include "sim/mimble_state.h"

namespace foldwick {

// Dying in lava.
class BurningState : public MimbleState {
public:
    void enter(Mimble& mimble, StateContext context) const override;
    void tick(Mimble& mimble, StateContext context) const override;
};

}  // namespace foldwick
