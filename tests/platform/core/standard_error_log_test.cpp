/*
 * Captures standard error and checks that StandardErrorLog ends each warning with a newline and
 * passes UTF-8 text through unchanged.
 */
#include "platform/core/standard_error_log.h"

#include <gtest/gtest.h>

namespace foldwick {
namespace {

TEST(StandardErrorLogTest, WritesEachWarningOnItsOwnLine) {
    StandardErrorLog log;
    testing::internal::CaptureStderr();
    log.warning("Neznámé nastavení: hlasitost");
    log.warning("Druhé varování");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Neznámé nastavení: hlasitost\nDruhé varování\n");
}

}  // namespace
}  // namespace foldwick
