/*
 * Chooses the data folder once per run, preferring an installed copy over the source folder.
 */
#include "platform/core/packaged_data.h"

#include <system_error>

#include "platform/core/build_info.h"

namespace foldwick {

namespace {

// Errors count as "not a folder" and do not throw.
bool is_folder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

}  // namespace

const std::filesystem::path& PackagedData::root() {
    // A function-local static is initialised once, even with several threads calling.
    static const std::filesystem::path found =
        find_root(executable(), BuildInfo::installed_data_dir(), BuildInfo::source_dir());
    return found;
}

std::filesystem::path PackagedData::find_root(const std::filesystem::path& executable,
                                              const std::filesystem::path& installed_relative,
                                              const std::filesystem::path& source) {
    if (executable.empty()) return source;
    // "/opt/bin/game" with "../share/game" gives "/opt/share/game".
    const std::filesystem::path installed =
        (executable.parent_path() / installed_relative).lexically_normal();
    return is_folder(installed / "levels") && is_folder(installed / "assets") ? installed : source;
}

std::filesystem::path PackagedData::executable() {
    std::error_code error;
    // Linux exposes the running program's path through this link; elsewhere the read fails and
    // find_root falls back to the source folder.
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
}

}  // namespace foldwick
