#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level_tools/json_fields.h"
#include "level_tools/level_definition.h"
#include "level_tools/level_properties.h"

namespace foldwick {

// Turns a parsed level file into a level tree, checking every key, type and
// safety limit on the way. One reader serves one document.
class LevelJsonReader {
public:
    // Largest side of a level, in pixels.
    static constexpr int MAX_LEVEL_SIDE = 8192;
    // Longest time limit a level may ask for, in seconds.
    static constexpr int MAX_TIME_LIMIT_SECONDS = 1000000;

    // Reads the whole document; false with `error()` set on the first fault.
    bool read_level(const nlohmann::json& document, LevelDefinition& out);
    // Reads only the root's properties; its children are not looked at.
    bool read_properties(const nlohmann::json& document, LevelProperties& out);
    // "<place>: <what is wrong>" for the first fault.
    const std::string& error() const { return _fields.error(); }

private:
    // The checked root object, or null after a fault.
    const nlohmann::json* find_root(const nlohmann::json& document);
    bool check_format(const nlohmann::json& document);
    bool read_property_values(const nlohmann::json& root, LevelProperties& out);
    bool read_property(const std::string& key, const nlohmann::json& value, const std::string& place,
                       LevelProperties& out);
    bool read_size(const nlohmann::json& value, const std::string& place, Point& out);
    bool read_time_limit(const nlohmann::json& value, const std::string& place, int& out);
    bool read_children(const nlohmann::json& parent, const std::string& place, std::vector<LevelNode>& out);
    bool read_node(const nlohmann::json& value, const std::string& place, LevelNode& out);
    bool read_transform(const nlohmann::json& value, const std::string& place, LevelNode& out);
    bool read_shape(const nlohmann::json& value, const std::string& place, TerrainShape& out);
    bool read_trap(const nlohmann::json& value, const std::string& place, MimbleTrap& out);

    JsonFields _fields;
};

}  // namespace foldwick
