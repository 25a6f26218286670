/*
 * Checks SystemClock's wall time against the C library and its steady time against itself.
 */
#include "platform/core/system_clock.h"

#include <ctime>

#include <gtest/gtest.h>

namespace foldwick {
namespace {

TEST(SystemClockTest, UnixTimeIsTheWallClocksSeconds) {
    // Reading time() on both sides brackets the value, so a second ticking over during the test
    // does no harm.
    const auto before = static_cast<std::int64_t>(std::time(nullptr));
    const std::int64_t now = SystemClock::unix_time();
    const auto after = static_cast<std::int64_t>(std::time(nullptr));
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}

TEST(SystemClockTest, SteadySecondsNeverGoBack) {
    double last = SystemClock::seconds();
    for (int read = 0; read < 1000; ++read) {
        const double now = SystemClock::seconds();
        ASSERT_GE(now, last);
        last = now;
    }
}

}  // namespace
}  // namespace foldwick
