#pragma once

#include <FAPO.h>

namespace foldwick {

// The mixer's hard limiter as an FAudio effect (an FAPO) for the mastering
// voice. FAudio's own mastering limiter is only a stub, so our limiter is an
// effect of our own: FAudio applies the master gain first and runs the
// mastering voice's effects last, so nothing reaches the device above the
// ceiling. It runs on FAudio's mixing thread and touches nothing but itself.
class LimiterEffect {
public:
    // A new limiter with its ceiling at `ceiling_db`. FAudio counts references:
    // the caller owns one and calls `Release` on it once a voice holds its own.
    static FAPO* create(double ceiling_db);
};

}  // namespace foldwick
