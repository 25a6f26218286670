#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level_tools/json_fields.h"
#include "level_tools/level_definition.h"
#include "level_tools/level_properties.h"
#include "level_tools/placement_check.h"
#include "level_tools/transform_2d.h"

namespace foldwick {

// Turns a parsed level file into a level tree, checking every key, type and
// safety limit (LevelLimits) on the way. One reader serves one document.
class LevelJsonReader {
public:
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
    // The children of `parent`, which lies in the level by `to_level`.
    bool read_children(const nlohmann::json& parent, const std::string& place, const Transform2D& to_level,
                       std::vector<LevelNode>& out);
    bool read_node(const nlohmann::json& value, const std::string& place, const Transform2D& parent_to_level,
                   LevelNode& out);
    bool read_transform(const nlohmann::json& value, const std::string& place, LevelNode& out);
    bool read_shape(const nlohmann::json& value, const std::string& place, TerrainShape& out);
    bool read_trap(const nlohmann::json& value, const std::string& place, MimbleTrap& out);

    JsonFields _fields;
    PlacementCheck _placement;
};

}  // namespace foldwick
