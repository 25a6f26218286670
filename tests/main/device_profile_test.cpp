/*
 * Checks how the command line is split at the first separator and when touch mode is switched on.
 * The two steps are chained: user_arguments keeps what follows the separator, and touch_mode looks
 * for the preview option only in that.
 */
#include "main/device_profile.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace foldwick {
namespace {

using Arguments = std::vector<std::string>;

TEST(DeviceProfileTest, UserArgumentsFollowTheFirstSeparator) {
    struct Case {
        const char* name;
        Arguments command_line;
        Arguments expected;
    };
    // Without a separator nothing belongs to the user, even an option the game knows; a later
    // separator is kept as an ordinary argument.
    const Case cases[] = {
        {"after the separator", {"--fullscreen", "--", "--mobile-preview", "x"}, {"--mobile-preview", "x"}},
        {"no separator", {"--mobile-preview"}, {}},
        {"separator last", {"--verbose", "--"}, {}},
        {"second separator is a user argument", {"--", "a", "--", "b"}, {"a", "--", "b"}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeviceProfile::user_arguments(c.command_line), c.expected) << "case " << c.name;
    }
}

TEST(DeviceProfileTest, TouchModeOnAndroidOrWithTheMobilePreviewUserArgument) {
    struct Case {
        const char* name;
        Arguments command_line;
        bool on_android;
        bool expected;
    };
    // The option counts only as an exact word behind the separator, so a value after an equals
    // sign does not switch it on, while Android needs no option.
    const Case cases[] = {
        {"desktop", {}, false, false},
        {"preview as a user argument", {"--", "--mobile-preview"}, false, true},
        {"preview among platform arguments", {"--mobile-preview", "--"}, false, false},
        {"preview with a value", {"--", "--mobile-preview=1"}, false, false},
        {"android", {}, true, true},
        {"android with other arguments", {"--", "--data-dir", "x"}, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeviceProfile::touch_mode(DeviceProfile::user_arguments(c.command_line), c.on_android),
                  c.expected)
            << "case " << c.name;
    }
}

}  // namespace
}  // namespace foldwick
