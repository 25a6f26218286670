#pragma once

#include "sim/mimble_state.h"

namespace foldwick {

// Leaving through an exit; ends saved.
class ExitingState : public MimbleState {
public:
    void enter(Mimble& mimble, StateContext context) const override;
    void tick(Mimble& mimble, StateContext context) const override;
};

}  // namespace foldwick
