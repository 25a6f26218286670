#pragma once

#include <array>
#include <filesystem>
#include <string_view>
#include <vector>

#include "main/data_dir.h"
#include "main/device_profile.h"
#include "platform/core/build_info.h"

namespace foldwick {

// Copies the player's files once from the folder earlier builds used into the
// current data directory, and leaves a marker so that the check never repeats.
// No instances.
class SaveMigration {
public:
    // The former project name, also the legacy folder's name.
    static constexpr std::string_view LEGACY_NAME = "Zerarov 2026";
    // The files copied, in this order.
    static constexpr std::array<std::string_view, 5> FILES = {
        "progress.json", "progress.json.bak", "settings.json", "settings.json.bak", "settings.cfg",
    };
    // The marker file in the current data directory.
    static constexpr std::string_view MARKER = "prenos_dat.txt";
    // The marker's source text when no legacy folder was found.
    static constexpr std::string_view NOT_FOUND = "nenalezena";

    // On a desktop, migrates from the first legacy folder that exists (by default below the
    // build's legacy vendor and sub folder) into the data
    // directory; a data directory named on the command line skips the lookup.
    // Returns the number of files copied; elsewhere does nothing and returns 0.
    static int run(const DataDir& data_dir, bool is_desktop = DeviceProfile::is_desktop(),
                   std::string_view vendor_folder = BuildInfo::legacy_vendor(),
                   std::string_view sub_folder = BuildInfo::legacy_subfolder());
    // Copies the files from `from_dir` (may be empty) into `to_dir` unless the marker or
    // current data is there, then writes the marker. Returns the number of files copied.
    static int migrate(const std::filesystem::path& from_dir, const std::filesystem::path& to_dir);
    // The candidate legacy folders below `user_data_root`, in the order tried; none
    // without a configured vendor folder.
    static std::vector<std::filesystem::path> legacy_dirs(
        const std::filesystem::path& user_data_root,
        std::string_view vendor_folder = BuildInfo::legacy_vendor(),
        std::string_view sub_folder = BuildInfo::legacy_subfolder());
    // The marker's one line.
    static std::string marker_text(const std::filesystem::path& from_dir, int copied);
};

}  // namespace foldwick
