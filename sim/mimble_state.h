#pragma once

namespace foldwick {

struct Mimble;
class StateContext;

// The behaviour of one state. Holds no data: everything a mimble needs lives in
// its record, so one constant instance serves every mimble of every simulation.
class MimbleState {
public:
    virtual ~MimbleState() = default;
    // Called once on switching into the state, after `state` and `state_ticks` are set.
    virtual void enter(Mimble& mimble, StateContext context) const;
    // Called once per tick for each present mimble in the state.
    virtual void tick(Mimble& mimble, StateContext context) const;
};

}  // namespace foldwick
