/*
 * Separates the player's arguments from the platform's and looks for the touch switch in the list
 * it is given.
 */
#include "main/device_profile.h"

#include <algorithm>

namespace foldwick {

std::vector<std::string> DeviceProfile::user_arguments(std::span<const std::string> command_line) {
    auto separator = std::find(command_line.begin(), command_line.end(), SEPARATOR);
    if (separator == command_line.end()) return {};
    // Later separators stay in the result: {"game", "--", "a", "--"} gives {"a", "--"}.
    return {separator + 1, command_line.end()};
}

bool DeviceProfile::touch_mode(std::span<const std::string> user_arguments, bool on_android) {
    return on_android ||
           std::find(user_arguments.begin(), user_arguments.end(), MOBILE_PREVIEW) != user_arguments.end();
}

}  // namespace foldwick
