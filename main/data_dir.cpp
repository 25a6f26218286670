/*
 * Turns command-line arguments and environment values into the game's one data folder. locate()
 * takes the option's folder when there is one, else it joins the game's folder name to the
 * per-user root that user_data_root() derives for the given system. A missing variable is carried
 * along as an empty string or path, and an empty data path makes create() return false. The disk
 * is not touched before create().
 */
#include "main/data_dir.h"

#include <cstdlib>
#include <system_error>

namespace foldwick {

namespace {

std::string environment_value(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// An empty home has to give an empty path: joining it would yield the relative ".local/share",
// which lies below the working directory.
std::filesystem::path below_home(const std::string& home, const char* relative) {
    if (home.empty()) return {};
    return std::filesystem::path(home) / relative;
}

std::string_view game_folder(DataDir::System system) {
    return system == DataDir::System::LINUX ? "foldwick" : "Foldwick";
}

}  // namespace

DataDir::Environment DataDir::read_environment() {
    return {environment_value("XDG_DATA_HOME"), environment_value("HOME"), environment_value("APPDATA")};
}

std::filesystem::path DataDir::user_data_root(const Environment& environment, System system) {
    switch (system) {
        case System::WINDOWS:
            return environment.appdata;
        case System::MACOS:
            return below_home(environment.home, "Library/Application Support");
        case System::LINUX:
            break;
    }
    // A relative XDG_DATA_HOME is invalid and ignored, as the base directory rules say.
    std::filesystem::path xdg = environment.xdg_data_home;
    if (xdg.is_absolute()) return xdg;
    return below_home(environment.home, ".local/share");
}

// For {"--data-dir", "a", "--data-dir=b"} the loop takes "a", then replaces it with "b". A bare
// option at the very end has no value and is passed over.
std::optional<std::filesystem::path> DataDir::option_value(std::span<const std::string> arguments) {
    const std::string joined_prefix = std::string(OPTION) + "=";
    std::optional<std::filesystem::path> value;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        std::string folder;
        if (argument == OPTION && index + 1 < arguments.size()) {
            // The increment steps over the value, so that a value which looks like an option is
            // not read a second time.
            folder = arguments[++index];
        } else if (argument.starts_with(joined_prefix)) {
            folder = argument.substr(joined_prefix.size());
        }
        if (!folder.empty()) value = folder;
    }
    return value;
}

DataDir DataDir::locate(std::span<const std::string> arguments, const Environment& environment,
                        System system) {
    DataDir dir;
    dir._user_data_root = user_data_root(environment, system);
    if (std::optional<std::filesystem::path> option = option_value(arguments)) {
        dir._path = *option;
        dir._overridden = true;
    } else if (!dir._user_data_root.empty()) {
        dir._path = dir._user_data_root / game_folder(system);
    }
    return dir;
}

std::filesystem::path DataDir::file(std::string_view name) const { return _path / name; }

bool DataDir::create() const {
    if (_path.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(_path, error);
    // create_directories() also returns false for a folder that was already there, so its result
    // cannot tell success; the folder itself is asked instead.
    return std::filesystem::is_directory(_path, error);
}

}  // namespace foldwick
