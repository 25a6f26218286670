#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace foldwick {

// Reads a file into memory in one piece: the one reader behind level files, save files, scripts, the
// interface's data and the tools' JSON files, so that every such read follows the same rules. Only a
// regular file is read, and never more than its kind's limit: a pipe, a device or a runaway file is
// refused before it can block the game or fill its memory.
class WholeFile {
public:
    // Why a read gave no bytes.
    enum class Failure {
        NONE,         // the bytes were read
        MISSING,      // nothing is at the path
        NOT_REGULAR,  // a folder, a pipe, a device or a socket
        TOO_LARGE,    // more bytes than the limit
        UNREADABLE,   // the file could not be opened or read
    };

    // What `load` gives: the bytes, or why there are none.
    struct Contents {
        std::optional<std::string> bytes;
        Failure failure = Failure::NONE;
    };

    // The limit for files that have none of their own: the game's data and the tools' JSON files.
    static constexpr std::size_t DEFAULT_LIMIT = std::size_t{64} << 20;

    // The bytes of the regular file at `path` if there are at most `limit` of them, or why not.
    static Contents load(const std::filesystem::path& path, std::size_t limit);
    // The bytes of the regular file at `path` if there are at most `limit` of them.
    static std::optional<std::string> read(const std::filesystem::path& path,
                                           std::size_t limit = DEFAULT_LIMIT);
};

}  // namespace foldwick
