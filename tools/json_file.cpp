#include "tools/json_file.h"

#include <fstream>
#include <sstream>

namespace foldwick {

JsonFileResult JsonFile::read(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) return {std::nullopt, path.string() + ": cannot open the file"};
    std::ostringstream text;
    text << stream.rdbuf();
    nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded()) return {std::nullopt, path.string() + ": not valid JSON"};
    return {std::move(document), ""};
}

}  // namespace foldwick
