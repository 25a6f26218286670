#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace foldwick {

// The one per-user folder below which the game writes everything. A small
// value: the shell locates it once at start-up and hands out copies.
class DataDir {
public:
    // The systems whose usual places differ.
    enum class System { LINUX, WINDOWS, MACOS };

    // The environment values the location depends on; empty when unset.
    struct Environment {
        std::string xdg_data_home;
        std::string home;
        std::string appdata;
    };

#if defined(_WIN32)
    // The system this build runs on.
    static constexpr System CURRENT_SYSTEM = System::WINDOWS;
#elif defined(__APPLE__)
    // The system this build runs on.
    static constexpr System CURRENT_SYSTEM = System::MACOS;
#else
    // The system this build runs on.
    static constexpr System CURRENT_SYSTEM = System::LINUX;
#endif

    // The command-line option naming another data directory.
    static constexpr std::string_view OPTION = "--data-dir";

    // Reads the environment values; the only place the game looks at the environment.
    static Environment read_environment();
    // The system's per-user application data folder; empty when the environment names none.
    static std::filesystem::path user_data_root(const Environment& environment,
                                                System system = CURRENT_SYSTEM);
    // The folder named by "--data-dir DIR" or "--data-dir=DIR" (the last non-empty one wins), if any.
    static std::optional<std::filesystem::path> option_value(std::span<const std::string> arguments);
    // The data directory for this command line: the option's folder, else the game's
    // folder in the user data root.
    static DataDir locate(std::span<const std::string> arguments, const Environment& environment,
                          System system = CURRENT_SYSTEM);

    // The data directory; empty when none could be found.
    const std::filesystem::path& path() const { return _path; }
    // The system's per-user application data folder it was derived from (also when overridden).
    const std::filesystem::path& user_data_root() const { return _user_data_root; }
    // Whether the command line named the folder.
    bool is_overridden() const { return _overridden; }
    // The file `name` inside the data directory.
    std::filesystem::path file(std::string_view name) const;
    // Creates the folder when missing; true when it exists afterwards.
    bool create() const;

private:
    std::filesystem::path _path;
    std::filesystem::path _user_data_root;
    bool _overridden = false;
};

}  // namespace foldwick
