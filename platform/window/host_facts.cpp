/*
 * Gathers facts about the machine from SDL, uname, Android's system properties and text files
 * under /etc, /proc and /sys. The file readers return an empty string when a file cannot be opened
 * or has no matching line, so no caller checks for errors. Nothing is cached; each call asks the
 * system again.
 */
#include "platform/window/host_facts.h"

#include <fstream>
#include <string_view>

#include <SDL.h>

#if defined(__ANDROID__)
#include <sys/system_properties.h>
#endif
#if defined(__unix__) || defined(__APPLE__)
#include <sys/utsname.h>
#endif

namespace foldwick {

namespace {

// Quotes are stripped along with blanks, as os-release values may be quoted: "Debian" in quotes
// comes back bare. Text with nothing else in it gives an empty string.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n\"");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n\"");
    return std::string(text.substr(first, last - first + 1));
}

// The value of the first line of `file` that starts with `key`, after its separator.
std::string value_in_file(const char* file, std::string_view key, char separator) {
    std::ifstream stream(file);
    for (std::string line; std::getline(stream, line);) {
        if (!line.starts_with(key)) continue;
        const auto at = line.find(separator);
        // Only blanks may stand between the key and the separator. "model name", a tab and ":"
        // match, while a longer key that merely begins with `key` is passed over.
        if (at != std::string::npos && trimmed(line.substr(key.size(), at - key.size())).empty()) {
            return trimmed(line.substr(at + 1));
        }
    }
    return {};
}

std::string first_line_of(const char* file) {
    std::ifstream stream(file);
    std::string line;
    std::getline(stream, line);
    return trimmed(line);
}

std::string kernel_release() {
#if defined(__unix__) || defined(__APPLE__)
    utsname names{};
    if (uname(&names) == 0) return names.release;
#endif
    return {};
}

#if defined(__ANDROID__)
std::string system_property(const char* name) {
    // Starts zeroed, so a property that writes nothing reads as empty.
    char value[PROP_VALUE_MAX] = {};
    __system_property_get(name, value);
    return value;
}
#endif

}  // namespace

std::string HostFacts::os_name() { return SDL_GetPlatform(); }

std::string HostFacts::os_version() {
#if defined(__ANDROID__)
    return system_property("ro.build.version.release") + "; " + kernel_release();
#else
    const std::string release = value_in_file("/etc/os-release", "PRETTY_NAME", '=');
    const std::string kernel = kernel_release();
    // The "; " is added only when both parts are known; otherwise the one that exists stands
    // alone.
    return release.empty() || kernel.empty() ? release + kernel : release + "; " + kernel;
#endif
}

std::string HostFacts::device_model() {
#if defined(__ANDROID__)
    return system_property("ro.product.manufacturer") + " " + system_property("ro.product.model");
#else
    return first_line_of("/sys/devices/virtual/dmi/id/product_name");
#endif
}

std::string HostFacts::processor_name() {
    const std::string model = value_in_file("/proc/cpuinfo", "model name", ':');
    // Falls back to the "Hardware" line where cpuinfo has no "model name".
    return model.empty() ? value_in_file("/proc/cpuinfo", "Hardware", ':') : model;
}

int HostFacts::processor_count() { return SDL_GetCPUCount(); }

std::string HostFacts::locale() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) return {};
    std::string name;
    // Only the first entry, the most preferred, is used. Without a country the result is just the
    // language, such as "cs".
    if (locales[0].language != nullptr) {
        name = locales[0].language;
        if (locales[0].country != nullptr) name += std::string("_") + locales[0].country;
    }
    // The strings belong to this list, so it is freed only after they have been copied into
    // `name`.
    SDL_free(locales);
    return name;
}

}  // namespace foldwick
