// Feeds arbitrary bytes to the save-file reader and the stores' body readers.
// Any crash, hang, escaping exception or failed round trip is a finding.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "main/game_settings.h"
#include "main/progress.h"
#include "main/save_file.h"
#include "main/sha256.h"
#include "support/temp_folder.h"

namespace foldwick {
namespace {

using nlohmann::json;

void put(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The input after its first line feed under a header that matches it, so that
// the bodies reach the stores however their digest came out.
std::string sealed(const std::string& text) {
    const std::size_t line_end = text.find('\n');
    const std::string body = line_end == std::string::npos ? text : text.substr(line_end + 1);
    const json header = {{"format", 1}, {"game", SaveFile::GAME}, {"sha256", Sha256::hex_digest(body)}};
    return SaveFile::compact_text(header) + "\n" + body;
}

void read_into_stores(const std::filesystem::path& path) {
    const SaveFile::ReadResult read = SaveFile::read(path);
    if (read.status != SaveFile::Status::OK && read.status != SaveFile::Status::BACKUP) {
        return;
    }
    Progress progress;
    progress.from_dict(read.data);
    progress.to_dict();
    GameSettings settings;
    settings.from_dict(read.data);
    settings.to_dict();
    // Whatever was read must store and read back unchanged.
    const std::filesystem::path copy = SaveFile::with_suffix(path, ".copy");
    if (SaveFile::write(copy, read.data, read.format) != SaveFile::Error::OK ||
        SaveFile::read(copy).data != read.data) {
        std::abort();
    }
}

void check(const std::string& text) {
    static const test::TempFolder folder;
    const std::filesystem::path path = folder / "progress.json";
    SaveFile::erase(path);
    put(path, text);
    read_into_stores(path);
    put(path, sealed(text));
    read_into_stores(path);
}

}  // namespace
}  // namespace foldwick

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    foldwick::check(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
