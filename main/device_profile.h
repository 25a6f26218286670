#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace foldwick {

// What kind of device the game runs on. No instances: the shell reads the
// command line once and hands the answers to whoever needs them.
class DeviceProfile {
public:
    // The argument that ends the platform's own arguments.
    static constexpr std::string_view SEPARATOR = "--";
    // The user argument that turns touch mode on at a desktop.
    static constexpr std::string_view MOBILE_PREVIEW = "--mobile-preview";
#ifdef __ANDROID__
    // Whether this build runs on Android.
    static constexpr bool RUNS_ON_ANDROID = true;
#else
    // Whether this build runs on Android.
    static constexpr bool RUNS_ON_ANDROID = false;
#endif

    // The user arguments: those after the first separator; none without one.
    static std::vector<std::string> user_arguments(std::span<const std::string> command_line);
    // True on Android, or when the user arguments hold "--mobile-preview".
    static bool touch_mode(std::span<const std::string> user_arguments, bool on_android = RUNS_ON_ANDROID);
    // True on a desktop system: anything but Android.
    static constexpr bool is_desktop() { return !RUNS_ON_ANDROID; }
};

}  // namespace foldwick
