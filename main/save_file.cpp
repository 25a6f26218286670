#include "main/save_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "level_tools/whole_file.h"
#include "main/sha256.h"

namespace foldwick {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Whether a check keeps the body it read or only judges it.
enum class Body { KEEP, JUDGE };

// What a file that passes the check holds; a judged body stays empty.
struct CheckedFile {
    int format = 0;
    json body;
};

bool file_exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// Deeper than any stored body needs. The data read is later copied, compared
// and written by recursive code, which a file nested much deeper would run out
// of stack; such a file fails the check like any other damage.
constexpr int DEEPEST_NESTING = 128;

// Follows a parse without building anything: whether the outermost value is
// an object and nothing is nested too deeply. Judging a file this way is
// several times cheaper than reading it.
class ObjectProbe final : public nlohmann::json_sax<json> {
public:
    bool is_object() const { return _first == First::OBJECT; }

    bool null() override { return seen(First::OTHER); }
    bool boolean(bool) override { return seen(First::OTHER); }
    bool number_integer(number_integer_t) override { return seen(First::OTHER); }
    bool number_unsigned(number_unsigned_t) override { return seen(First::OTHER); }
    bool number_float(number_float_t, const string_t&) override { return seen(First::OTHER); }
    bool string(string_t&) override { return seen(First::OTHER); }
    bool binary(binary_t&) override { return seen(First::OTHER); }
    bool start_object(std::size_t) override { return seen(First::OBJECT) && enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return seen(First::OTHER) && enter(); }
    bool end_array() override { return leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    enum class First { NOTHING, OBJECT, OTHER };

    bool seen(First first) {
        if (_first == First::NOTHING) _first = first;
        return true;
    }
    bool enter() { return ++_depth <= DEEPEST_NESTING; }
    bool leave() {
        --_depth;
        return true;
    }

    First _first = First::NOTHING;
    int _depth = 0;
};

bool is_object_text(std::string_view text) {
    // The parser takes a zero byte for the end of the text; whatever follows one would pass unseen.
    if (text.find('\0') != std::string_view::npos) {
        return false;
    }
    ObjectProbe probe;
    return json::sax_parse(text.begin(), text.end(), &probe) && probe.is_object();
}

std::optional<json> parse_object(std::string_view text) {
    if (!is_object_text(text)) {
        return std::nullopt;
    }
    // Parse errors come back as a discarded value rather than an exception.
    json value = json::parse(text.begin(), text.end(), nullptr, false);
    if (!value.is_object()) {
        return std::nullopt;
    }
    return value;
}

std::string as_text(const json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// Out-of-range numbers would make the conversion undefined; they stick to the ends.
int truncated_format(const json& number) {
    constexpr int LOWEST = std::numeric_limits<int>::min();
    constexpr int HIGHEST = std::numeric_limits<int>::max();
    if (number.is_number_unsigned()) {
        return static_cast<int>(std::min<std::uint64_t>(number.get<std::uint64_t>(), HIGHEST));
    }
    if (number.is_number_integer()) {
        return static_cast<int>(std::clamp<std::int64_t>(number.get<std::int64_t>(), LOWEST, HIGHEST));
    }
    return static_cast<int>(std::clamp<double>(std::trunc(number.get<double>()), LOWEST, HIGHEST));
}

std::optional<CheckedFile> check_text(const std::string& text, Body body_use) {
    const std::size_t line_end = text.find('\n');
    if (line_end == std::string::npos) {
        return std::nullopt;
    }
    const std::string_view header_text(text.data(), line_end);
    std::string_view body_text(text);
    body_text.remove_prefix(line_end + 1);
    if (body_text.ends_with('\n')) {
        body_text.remove_suffix(1);
    }
    const std::optional<json> header = parse_object(header_text);
    if (!header) {
        return std::nullopt;
    }
    const json game = header->value("game", json());
    const json format = header->value("format", json());
    const json digest = header->value("sha256", json());
    if (as_text(game) != SaveFile::GAME || !format.is_number() ||
        as_text(digest) != Sha256::hex_digest(std::string(body_text))) {
        return std::nullopt;
    }
    if (body_use == Body::JUDGE) {
        return is_object_text(body_text)
                   ? std::optional(CheckedFile{truncated_format(format), json::object()})
                   : std::nullopt;
    }
    std::optional<json> body = parse_object(body_text);
    if (!body) {
        return std::nullopt;
    }
    return CheckedFile{truncated_format(format), std::move(*body)};
}

std::optional<CheckedFile> check_file(const fs::path& path, Body body_use, std::size_t largest_file) {
    const std::optional<std::string> text = WholeFile::read(path, largest_file);
    if (!text) {
        return std::nullopt;
    }
    return check_text(*text, body_use);
}

bool write_all(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(descriptor, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Writes the whole file through one descriptor, so that every failure of the
// write, the sync or the close is seen.
SaveFile::Error write_temporary(const fs::path& path, std::string_view text, bool sync) {
    // A pipe in the temporary file's place fails to open rather than waiting for a reader.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644);
    if (descriptor < 0) {
        return SaveFile::Error::OPEN_FAILED;
    }
    bool written = write_all(descriptor, text);
    written = written && (!sync || ::fsync(descriptor) == 0);
    written = ::close(descriptor) == 0 && written;
    return written ? SaveFile::Error::OK : SaveFile::Error::WRITE_FAILED;
}

// Makes the rename itself survive a power cut.
void sync_folder(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return;
    }
    ::fsync(descriptor);
    ::close(descriptor);
}

// The file a chain of links at `path` ends at, even one that does not exist yet; as many links as a
// system follows at most.
fs::path link_target(fs::path path) {
    constexpr int MOST_LINKS = 40;
    for (int link = 0; link < MOST_LINKS; ++link) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error))) {
            break;
        }
        const fs::path target = fs::read_symlink(path, error);
        if (error) {
            break;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// The file the store lives in: the end of a link that leads to a file or to nothing yet. A link to
// anything else (a device, a pipe) is no store; the link itself is then the file, replaced at a write.
fs::path stored_file(const fs::path& path) {
    const fs::path target = link_target(path);
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    return !fs::exists(status) || fs::is_regular_file(status) ? target : path;
}

// Whether removing the main file loses nothing: it is damaged, or the backup holds the same bytes.
bool is_spare(const fs::path& main, std::size_t largest_file) {
    if (!check_file(main, Body::JUDGE, largest_file)) {
        return true;
    }
    const std::optional<std::string> bytes = WholeFile::read(main, largest_file);
    return bytes && bytes == WholeFile::read(SaveFile::with_suffix(main, ".bak"), largest_file);
}

// Where a rename cannot replace a file, the main file goes first, but never as the last good copy.
// A temporary file that is gone (another writer took it) never costs the main file.
bool rename_over(const fs::path& from, const fs::path& to, std::size_t largest_file) {
    std::error_code error;
    fs::rename(from, to, error);
    if (!error) {
        return true;
    }
    if (!file_exists(from) || !file_exists(to) || !is_spare(to, largest_file)) {
        return false;
    }
    fs::remove(to, error);
    error.clear();
    fs::rename(from, to, error);
    return !error;
}

void copy_over(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
}

// Keeps a damaged main file for inspection; one past the size limit is not worth copying.
void keep_damaged(const fs::path& main, std::size_t largest_file) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(main, error);
    if (!error && size <= largest_file) {
        copy_over(main, SaveFile::with_suffix(main, ".corrupt"));
    }
}

SaveFile::Error put_in_place(const fs::path& temporary, const fs::path& path,
                             SaveFile::WriteOptions options) {
    if (!check_file(temporary, Body::JUDGE, options.largest_file)) {
        return SaveFile::Error::FILE_CORRUPT;
    }
    if (check_file(path, Body::JUDGE, options.largest_file)) {
        copy_over(path, SaveFile::with_suffix(path, ".bak"));
    }
    if (!rename_over(temporary, path, options.largest_file)) {
        return SaveFile::Error::RENAME_FAILED;
    }
    if (options.sync) {
        sync_folder(path);
    }
    return SaveFile::Error::OK;
}

void remove_if_present(const fs::path& path) {
    std::error_code error;
    fs::remove(path, error);
}

}  // namespace

SaveFile::Error SaveFile::write(const fs::path& path, const json& data, int format) {
    return write(path, data, format, WriteOptions{});
}

SaveFile::Error SaveFile::write(const fs::path& path, const json& data, int format, WriteOptions options) {
    const fs::path main = stored_file(path);
    const std::string body = compact_text(data);
    const json header = {{"format", format}, {"game", GAME}, {"sha256", Sha256::hex_digest(body)}};
    const fs::path temporary = with_suffix(main, ".tmp");
    Error error = write_temporary(temporary, compact_text(header) + '\n' + body + '\n', options.sync);
    if (error == Error::OPEN_FAILED) {
        return error;
    }
    if (error == Error::OK) {
        error = put_in_place(temporary, main, options);
    }
    if (error != Error::OK) {
        remove_if_present(temporary);
    }
    return error;
}

SaveFile::ReadResult SaveFile::read(const fs::path& path, std::size_t largest_file) {
    const fs::path main = stored_file(path);
    if (std::optional<CheckedFile> checked = check_file(main, Body::KEEP, largest_file)) {
        return {Status::OK, checked->format, std::move(checked->body)};
    }
    const bool main_exists = file_exists(main);
    if (main_exists) {
        keep_damaged(main, largest_file);
    }
    if (std::optional<CheckedFile> backup = check_file(with_suffix(main, ".bak"), Body::KEEP, largest_file)) {
        return {Status::BACKUP, backup->format, std::move(backup->body)};
    }
    return {main_exists ? Status::CORRUPT : Status::MISSING, 0, json::object()};
}

void SaveFile::keep_copy(const fs::path& path, std::string_view suffix) {
    const fs::path main = stored_file(path);
    if (file_exists(main)) {
        copy_over(main, with_suffix(main, suffix));
    }
}

void SaveFile::keep_newer_copy(const fs::path& path, const ReadResult& read, int known_format) {
    if (read.format <= known_format) return;
    const fs::path main = stored_file(path);
    const fs::path source = read.status == Status::BACKUP ? with_suffix(main, ".bak") : main;
    if (file_exists(source)) copy_over(source, with_suffix(main, ".v" + std::to_string(read.format)));
}

void SaveFile::erase(const fs::path& path) {
    // A link stays, so that the next write goes through it again.
    const fs::path main = stored_file(path);
    remove_if_present(main);
    remove_if_present(with_suffix(main, ".bak"));
    remove_if_present(with_suffix(main, ".tmp"));
}

std::string SaveFile::compact_text(const json& value) {
    // Objects keep their keys in a byte-ordered map, which for UTF-8 is code-point
    // order. Bytes that are not UTF-8 become U+FFFD instead of failing the save.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string_view SaveFile::status_name(Status status) {
    switch (status) {
        case Status::OK:
            return "OK";
        case Status::BACKUP:
            return "BACKUP";
        case Status::MISSING:
            return "MISSING";
        case Status::CORRUPT:
            return "CORRUPT";
    }
    return "CORRUPT";
}

fs::path SaveFile::with_suffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

}  // namespace foldwick
