/*
 * Reads the standard library's clocks and converts them to seconds.
 */
#include "platform/core/system_clock.h"

#include <chrono>

namespace foldwick {

double SystemClock::seconds() {
    const auto since_start = std::chrono::steady_clock::now().time_since_epoch();
    // Only differences between two readings mean anything.
    return std::chrono::duration<double>(since_start).count();
}

std::int64_t SystemClock::unix_time() {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    // The cast drops the fraction.
    return std::chrono::duration_cast<std::chrono::seconds>(since_epoch).count();
}

}  // namespace foldwick
