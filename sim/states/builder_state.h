#pragma once

#include "sim/mimble_state.h"

namespace foldwick {

// Laying a stair of twelve bricks, one row up and two columns on per brick.
class BuilderState : public MimbleState {
public:
    void enter(Mimble& mimble, StateContext context) const override;
    void tick(Mimble& mimble, StateContext context) const override;
};

}  // namespace foldwick
