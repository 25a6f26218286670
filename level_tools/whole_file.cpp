#include "level_tools/whole_file.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>

namespace foldwick {

WholeFile::Contents WholeFile::load(const std::filesystem::path& path, std::size_t limit) {
    // The type is that of the file at the end of any links. Only a regular file opens without waiting
    // for a writer and ends: a pipe would block the open, a device may never end, a folder reads as
    // empty on some systems.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) return {std::nullopt, Failure::MISSING};
    if (!std::filesystem::is_regular_file(status)) return {std::nullopt, Failure::NOT_REGULAR};
    std::ifstream file(path, std::ios::binary);
    if (!file) return {std::nullopt, Failure::UNREADABLE};
    // One byte past the limit tells a file at the limit from a larger one, however large that is.
    std::string bytes;
    std::array<char, 1 << 16> chunk;
    while (file && bytes.size() <= limit) {
        file.read(chunk.data(),
                  static_cast<std::streamsize>(std::min(chunk.size(), limit + 1 - bytes.size())));
        bytes.append(chunk.data(), static_cast<std::size_t>(file.gcount()));
    }
    if (bytes.size() > limit) return {std::nullopt, Failure::TOO_LARGE};
    if (file.bad()) return {std::nullopt, Failure::UNREADABLE};
    return {std::move(bytes), Failure::NONE};
}

std::optional<std::string> WholeFile::read(const std::filesystem::path& path, std::size_t limit) {
    return load(path, limit).bytes;
}

}  // namespace foldwick
