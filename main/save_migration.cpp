/*
 * Copies a fixed list of files from a legacy folder into the data directory, using a marker file
 * as the memory between runs. The run method picks the first candidate folder that exists, or an
 * empty path, and hands it to migrate. There the marker is checked first, then current data, and
 * the marker is written whether or not anything was copied. Filesystem queries and copies report
 * through error codes, so a failed query reads as absent and a failed copy is left out of the
 * count.
 */
#include "main/save_migration.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>
#include <system_error>

namespace foldwick {

namespace {

std::string lower_case(std::string_view text) {
    std::string lower(text);
    // The parameter is unsigned because std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower;
}

std::string capitalised(std::string_view text) {
    std::string word(text);
    if (!word.empty())
        word.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(word.front())));
    return word;
}

std::string utf8_text(const std::filesystem::path& path) {
    std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

bool is_present(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

bool holds_current_data(const std::filesystem::path& dir) {
    // Backups and settings.cfg do not count, so a directory holding nothing but those still
    // receives the legacy files.
    return is_present(dir / "progress.json") || is_present(dir / "settings.json");
}

int copy_files(const std::filesystem::path& from_dir, const std::filesystem::path& to_dir) {
    int copied = 0;
    for (std::string_view name : SaveMigration::FILES) {
        if (!is_present(from_dir / name)) continue;
        std::error_code error;
        // Overwriting matters for the files holds_current_data ignores, such as a lone backup. One
        // failed copy does not stop the files after it.
        std::filesystem::copy_file(from_dir / name, to_dir / name,
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (!error) ++copied;
    }
    return copied;
}

}  // namespace

int SaveMigration::run(const DataDir& data_dir, bool is_desktop, std::string_view vendor_folder,
                       std::string_view sub_folder) {
    if (!is_desktop) return 0;
    std::filesystem::path from_dir;
    // With an overridden directory from_dir stays empty, so migrate copies nothing but still
    // leaves its marker.
    if (!data_dir.is_overridden()) {
        std::vector<std::filesystem::path> candidates =
            legacy_dirs(data_dir.user_data_root(), vendor_folder, sub_folder);
        auto found = std::find_if(candidates.begin(), candidates.end(),
                                  [](const std::filesystem::path& dir) { return is_present(dir); });
        if (found != candidates.end()) from_dir = *found;
    }
    return migrate(from_dir, data_dir.path());
}

int SaveMigration::migrate(const std::filesystem::path& from_dir, const std::filesystem::path& to_dir) {
    // Comes before the data check, so progress deleted after a migration is not brought back from
    // the legacy folder.
    if (is_present(to_dir / MARKER)) return 0;
    int copied = 0;
    if (!holds_current_data(to_dir) && !from_dir.empty() && is_present(from_dir))
        copied = copy_files(from_dir, to_dir);
    // A marker that cannot be written only means the check runs again next time.
    std::ofstream marker(to_dir / MARKER, std::ios::binary | std::ios::trunc);
    marker << marker_text(from_dir, copied);
    return copied;
}

std::vector<std::filesystem::path> SaveMigration::legacy_dirs(const std::filesystem::path& user_data_root,
                                                              std::string_view vendor_folder,
                                                              std::string_view sub_folder) {
    if (vendor_folder.empty() || user_data_root.empty()) return {};
    std::vector<std::filesystem::path> dirs;
    // A vendor of "myTeam" gives "MyTeam" and then "myteam", which are different folders on a
    // case-sensitive file system.
    for (const std::string& vendor : {capitalised(vendor_folder), lower_case(vendor_folder)}) {
        dirs.push_back(user_data_root / vendor / sub_folder / LEGACY_NAME);
    }
    return dirs;
}

std::string SaveMigration::marker_text(const std::filesystem::path& from_dir, int copied) {
    // When current data blocked the copy, the text still names the folder found, with 0 files.
    const std::string source = from_dir.empty() ? std::string(NOT_FOUND) : utf8_text(from_dir);
    return "Přenos dat ze staré složky „" + std::string(LEGACY_NAME) + "“ zkontrolován: " + source +
           ", souborů " + std::to_string(copied) + ".\n";
}

}  // namespace foldwick
