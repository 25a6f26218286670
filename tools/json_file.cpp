/*
 * Parses with exceptions switched off, so malformed JSON comes back like an unreadable file: no
 * document, and an error text that starts with the path.
 */
#include "tools/json_file.h"

#include "level_tools/whole_file.h"

namespace foldwick {

JsonFileResult JsonFile::read(const std::filesystem::path& path) {
    const std::optional<std::string> text = WholeFile::read(path);
    if (!text) return {std::nullopt, path.string() + ": cannot open the file"};
    nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded()) return {std::nullopt, path.string() + ": not valid JSON"};
    return {std::move(document), ""};
}

}  // namespace foldwick
