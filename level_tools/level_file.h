#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "level_tools/level_definition.h"
#include "level_tools/level_properties.h"

namespace foldwick {

// A whole level read from a file, or why it could not be read.
struct LevelFileResult {
    std::optional<LevelDefinition> level;
    // "<file>: <place>: <what is wrong>"; empty when `level` holds a value.
    std::string error;
};

// Only the root's properties read from a file, or why they could not be read.
struct PropertiesResult {
    std::optional<LevelProperties> properties;
    // The names of the properties the file stores; the others hold their defaults.
    std::set<std::string> stored;
    // "<file>: <place>: <what is wrong>"; empty when `properties` holds a value.
    std::string error;
};

// The JSON boundary of level files: strict reading, errors as values. A file
// with any fault yields no level at all, never a partly read one.
class LevelFile {
public:
    // The format number this build reads and writes.
    static constexpr int FORMAT = 1;
    // The largest level file read, far beyond any real level; a larger one is refused unread.
    static constexpr std::size_t LARGEST_FILE = std::size_t{16} << 20;

    // Reads and checks a whole level file.
    static LevelFileResult load(const std::filesystem::path& path);
    // Same as load, from text; `file_name` only names the source in errors.
    static LevelFileResult parse(std::string_view text, const std::string& file_name);
    // Reads only `root.properties` of a level file, without building its tree.
    static PropertiesResult read_properties(const std::filesystem::path& path);
    // Same as read_properties, from text.
    static PropertiesResult parse_properties(std::string_view text, const std::string& file_name);
};

}  // namespace foldwick
