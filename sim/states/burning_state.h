#pragma once

#include "sim/mimble_state.h"

namespace foldwick {

// Dying in lava.
class BurningState : public MimbleState {
public:
    void enter(Mimble& mimble, LevelSim& sim) const override;
    void tick(Mimble& mimble, LevelSim& sim) const override;
};

}  // namespace foldwick
