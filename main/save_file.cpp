#include "main/save_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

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

std::optional<std::string> read_whole(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    if (stream.bad()) {
        return std::nullopt;
    }
    return std::move(text).str();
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

std::optional<CheckedFile> check_file(const fs::path& path, Body body_use) {
    if (!file_exists(path)) {
        return std::nullopt;
    }
    const std::optional<std::string> text = read_whole(path);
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
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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

bool rename_over(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error && file_exists(to)) {
        fs::remove(to, error);
        error.clear();
        fs::rename(from, to, error);
    }
    return !error;
}

void copy_over(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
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
    const std::string body = compact_text(data);
    const json header = {{"format", format}, {"game", GAME}, {"sha256", Sha256::hex_digest(body)}};
    const fs::path temporary = with_suffix(path, ".tmp");
    const Error written = write_temporary(temporary, compact_text(header) + '\n' + body + '\n', options.sync);
    if (written != Error::OK) {
        return written;
    }
    if (!check_file(temporary, Body::JUDGE)) {
        return Error::FILE_CORRUPT;
    }
    if (check_file(path, Body::JUDGE)) {
        copy_over(path, with_suffix(path, ".bak"));
    }
    if (!rename_over(temporary, path)) {
        return Error::RENAME_FAILED;
    }
    if (options.sync) {
        sync_folder(path);
    }
    return Error::OK;
}

SaveFile::ReadResult SaveFile::read(const fs::path& path) {
    if (std::optional<CheckedFile> main = check_file(path, Body::KEEP)) {
        return {Status::OK, main->format, std::move(main->body)};
    }
    const bool main_exists = file_exists(path);
    if (main_exists) {
        copy_over(path, with_suffix(path, ".corrupt"));
    }
    if (std::optional<CheckedFile> backup = check_file(with_suffix(path, ".bak"), Body::KEEP)) {
        return {Status::BACKUP, backup->format, std::move(backup->body)};
    }
    return {main_exists ? Status::CORRUPT : Status::MISSING, 0, json::object()};
}

void SaveFile::keep_copy(const fs::path& path, std::string_view suffix) {
    if (file_exists(path)) {
        copy_over(path, with_suffix(path, suffix));
    }
}

void SaveFile::keep_newer_copy(const fs::path& path, const ReadResult& read, int known_format) {
    if (read.format <= known_format) return;
    const fs::path source = read.status == Status::BACKUP ? with_suffix(path, ".bak") : path;
    if (file_exists(source)) copy_over(source, with_suffix(path, ".v" + std::to_string(read.format)));
}

void SaveFile::erase(const fs::path& path) {
    remove_if_present(path);
    remove_if_present(with_suffix(path, ".bak"));
    remove_if_present(with_suffix(path, ".tmp"));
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
