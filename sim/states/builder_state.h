#pragma once

#include "sim/mimble_state.h"

namespace foldwick {

// Laying a stair of twelve bricks, one row up and two columns on per brick.
class BuilderState : public MimbleState {
public:
    void enter(Mimble& mimble, LevelSim& sim) const override;
    void tick(Mimble& mimble, LevelSim& sim) const override;
};

}  // namespace foldwick
