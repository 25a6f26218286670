#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace foldwick {

// A JSON document read from a file, or why it could not be read.
struct JsonFileResult {
    std::optional<nlohmann::json> document;
    std::string error;
};

// Reads whole JSON files for the command-line tools.
class JsonFile {
public:
    static JsonFileResult read(const std::filesystem::path& path);
};

}  // namespace foldwick
