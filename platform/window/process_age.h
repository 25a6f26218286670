#pragma once

namespace foldwick {

// How long this process has been running, counted from its start by the system, so that the time spent
// loading the program before `main` counts too. No instances.
class ProcessAge {
public:
    // Seconds since the process started; the system counts starts in its clock ticks (10 ms on Linux).
    static double seconds();
};

}  // namespace foldwick
