#pragma once

#include <cstdint>

namespace foldwick {

// The two clocks the game reads: a steady one for frame times and the wall clock.
class SystemClock {
public:
    // Seconds on a steady clock from an arbitrary start; never goes back.
    static double seconds();
    // Whole seconds since 1970-01-01 00:00 UTC.
    static std::int64_t unix_time();
};

}  // namespace foldwick
