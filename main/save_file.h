#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace foldwick {

// The one container every stored file of the game uses: a header line naming
// the game, the body's format number and the SHA-256 digest of the body, then
// the body, a JSON object. No instances and no state: every operation is a
// synchronous function of a file path, and none of them throws.
class SaveFile {
public:
    // How a read went; the values 0 to 3 are fixed.
    enum class Status {
        OK = 0,       // the main file passed the check
        BACKUP = 1,   // the main file is missing or damaged; the backup was read
        MISSING = 2,  // no main file and no good backup
        CORRUPT = 3,  // a damaged main file and no good backup
    };

    // What `write` returns: success or the step that failed.
    enum class Error {
        OK = 0,             // the new main file is in place
        OPEN_FAILED = 1,    // the temporary file could not be opened; nothing changed
        WRITE_FAILED = 2,   // writing, flushing or syncing the temporary file failed
        FILE_CORRUPT = 3,   // the temporary file did not pass the check after writing
        RENAME_FAILED = 4,  // the temporary file could not take the main file's place
    };

    // What `read` returns; `format` 0 and an empty object unless OK or BACKUP.
    struct ReadResult {
        Status status = Status::MISSING;
        int format = 0;
        nlohmann::json data = nlohmann::json::object();
    };

    // The largest stored file read, far beyond what a player's progress grows
    // to; a larger one counts as damaged.
    static constexpr std::size_t LARGEST_FILE = std::size_t{16} << 20;

    // How `write` treats durability and size.
    struct WriteOptions {
        // Sync the temporary file before the rename and the folder after it;
        // off only where a measurement must leave the disk out.
        bool sync = true;
        // The owner's largest file; a larger one would fail every later read,
        // so it fails the check after writing.
        std::size_t largest_file = LARGEST_FILE;
    };

    // The game tag every header carries.
    static constexpr std::string_view GAME = "zerarov-2026";

    // Stores `data` with its format number at `path`, through `path`.tmp,
    // keeping the previous good main file as `path`.bak. A failed write
    // removes the temporary file it made. Where `path` is a link, every file
    // named here stands beside the file the link leads to, and the link stays.
    static Error write(const std::filesystem::path& path, const nlohmann::json& data, int format);
    // The same with explicit durability options.
    static Error write(const std::filesystem::path& path, const nlohmann::json& data, int format,
                       WriteOptions options);
    // Reads `path`, falling back to `path`.bak; a damaged main file is copied to `path`.corrupt.
    // Anything but a regular file of at most `largest_file` bytes counts as damaged.
    static ReadResult read(const std::filesystem::path& path, std::size_t largest_file = LARGEST_FILE);
    // Copies the file at `path` to `path` + `suffix` if it exists.
    static void keep_copy(const std::filesystem::path& path, std::string_view suffix);
    // When `read` found a format above `known_format`, copies the file it came from
    // (the main file, or the backup after a fallback) to `path`.v<format>, so that a
    // newer game's data outlives this game's saves.
    static void keep_newer_copy(const std::filesystem::path& path, const ReadResult& read, int known_format);
    // Deletes `path`, `path`.bak and `path`.tmp where they exist.
    static void erase(const std::filesystem::path& path);

    // The compact text with keys in code-point order that a body is stored as.
    static std::string compact_text(const nlohmann::json& value);
    // "OK", "BACKUP", "MISSING" or "CORRUPT".
    static std::string_view status_name(Status status);
    // `path` with `suffix` appended to its file name.
    static std::filesystem::path with_suffix(const std::filesystem::path& path, std::string_view suffix);
};

}  // namespace foldwick
