/*
 * Turns a parsed JSON document into a LevelDefinition, or into its LevelProperties alone, stopping
 * at the first fault. Both entry points go through find_root, which checks the format and the
 * root's type. read_level then reads the properties, sets up the placement check from the level's
 * size and walks the nodes depth first. A fault is noted in _fields and passed up as false or
 * null. Levels, property sets and nodes are built in local objects and moved out on success, and
 * absent optional keys leave defaults in place.
 */
#include "level_tools/level_json_reader.h"

#include <array>
#include <optional>
#include <string_view>

#include "level_tools/level_file.h"
#include "level_tools/level_limits.h"

namespace foldwick {

using nlohmann::json;

namespace {

constexpr std::string_view ROOT = "root";
constexpr std::string_view ROOT_TYPE = "LevelDefinition";

// Pairs a JSON key with a pointer to the member it fills, so read_property can handle all such
// properties in one loop.
struct IntProperty {
    std::string_view key;
    int LevelProperties::*field;
};

struct StringProperty {
    std::string_view key;
    std::string LevelProperties::*field;
};

// A row here is all that read_property needs to accept a key, and it also fixes the range to
// 0..MAX_COUNT. A property with other limits needs its own branch there.
constexpr std::array<IntProperty, 13> INT_PROPERTIES = {{
    {"mimble_count", &LevelProperties::mimble_count},
    {"save_required", &LevelProperties::save_required},
    {"release_rate", &LevelProperties::release_rate},
    {"climbers", &LevelProperties::climbers},
    {"floaters", &LevelProperties::floaters},
    {"bombers", &LevelProperties::bombers},
    {"blockers", &LevelProperties::blockers},
    {"builders", &LevelProperties::builders},
    {"bashers", &LevelProperties::bashers},
    {"miners", &LevelProperties::miners},
    {"diggers", &LevelProperties::diggers},
    {"master_saved", &LevelProperties::master_saved},
    {"difficulty_index", &LevelProperties::difficulty_index},
}};

constexpr std::array<StringProperty, 5> STRING_PROPERTIES = {{
    {"title", &LevelProperties::title},
    {"level_id", &LevelProperties::level_id},
    {"introduces", &LevelProperties::introduces},
    {"briefing", &LevelProperties::briefing},
    {"scenery", &LevelProperties::scenery},
}};

struct NodeType {
    std::string_view name;
    NodePayload payload;
};

// Returns a copy of a default payload, which both selects the node's kind and supplies the
// defaults for keys the file leaves out. An unknown name gives nullopt.
std::optional<NodePayload> payload_for(std::string_view type) {
    const std::array<NodeType, 6> types = {{
        {"Group", Group{}},
        {"Folder", Folder{}},
        {"TerrainShape", TerrainShape{}},
        {"MimbleHatch", MimbleHatch{}},
        {"MimbleExit", MimbleExit{}},
        {"MimbleTrap", MimbleTrap{}},
    }};
    for (const NodeType& entry : types) {
        if (entry.name == type) return entry.payload;
    }
    return std::nullopt;
}

// The keys a node of this kind may carry.
std::vector<std::string_view> keys_for(const NodePayload& payload) {
    std::vector<std::string_view> keys = {"type", "name", "children"};
    // A Folder lists only the three common keys, without a transform. A MimbleTrap ends up with
    // eight: the common ones, the transform's three and its own two.
    if (!std::holds_alternative<Folder>(payload)) keys.insert(keys.end(), {"position", "rotation", "scale"});
    if (std::holds_alternative<TerrainShape>(payload)) keys.insert(keys.end(), {"kind", "offset", "polygon"});
    if (std::holds_alternative<MimbleTrap>(payload)) keys.insert(keys.end(), {"trigger_size", "rearm_ticks"});
    return keys;
}

}  // namespace

bool LevelJsonReader::read_level(const json& document, LevelDefinition& out) {
    const json* root = find_root(document);
    if (root == nullptr) return false;
    // Filled apart from the output, so a fault at any later step leaves the caller's object as it
    // was.
    LevelDefinition level;
    const json* name = JsonFields::find(*root, "name");
    if (name != nullptr &&
        !_fields.read_string(*name, JsonFields::member(std::string(ROOT), "name"), level.name)) {
        return false;
    }
    if (!read_property_values(*root, level.properties)) return false;
    // Needs the size just read, so the properties have to come before the children, wherever they
    // stand in the file.
    _placement = PlacementCheck(level.properties.size);
    // The default transform starts the chain; the root has no transform keys of its own, so
    // top-level nodes are placed directly in level coordinates.
    if (!read_children(*root, std::string(ROOT), Transform2D(), level.children)) return false;
    out = std::move(level);
    return true;
}

// Does not look into the root's name or children, so a fault in those values shows up only in
// read_level.
bool LevelJsonReader::read_properties(const json& document, LevelProperties& out) {
    const json* root = find_root(document);
    return root != nullptr && read_property_values(*root, out);
}

// The result points into the document, which must therefore outlive it; null means that the fault
// has already been noted.
const json* LevelJsonReader::find_root(const json& document) {
    if (!check_format(document)) return nullptr;
    const std::string top = "top level";
    const json* root = JsonFields::find(document, ROOT);
    if (root == nullptr) {
        _fields.fail(top, "missing key \"root\"");
        return nullptr;
    }
    const std::string place(ROOT);
    if (!_fields.check_object(*root, place, {"type", "name", "properties", "children"}, ROOT_TYPE))
        return nullptr;
    const json* type = JsonFields::find(*root, "type");
    // A type that is not a string also compares unequal and gets the same message.
    if (type == nullptr || *type != ROOT_TYPE) {
        _fields.fail(JsonFields::member(place, "type"), "expected \"LevelDefinition\"");
        return nullptr;
    }
    return root;
}

bool LevelJsonReader::check_format(const json& document) {
    const std::string top = "top level";
    // Comes first so that the key lookup below works on an object.
    if (!_fields.check_object(document, top, {"format", "root"}, "the level file")) return false;
    const json* format = JsonFields::find(document, "format");
    if (format == nullptr) return _fields.fail(top, "missing key \"format\"");
    int number = 0;
    if (!_fields.read_int(*format, "format", number)) return false;
    // The right side runs only on a mismatch, so a matching format notes no fault.
    return number == LevelFile::FORMAT || _fields.fail("format", "expected 1");
}

bool LevelJsonReader::read_property_values(const json& root, LevelProperties& out) {
    const json* properties = JsonFields::find(root, "properties");
    // Starts from the defaults, so properties the file omits do not keep old values from the
    // output. Without a properties key this still succeeds and yields all defaults.
    LevelProperties read;
    if (properties != nullptr) {
        const std::string place = JsonFields::member(std::string(ROOT), "properties");
        if (!properties->is_object()) return _fields.fail(place, "expected an object");
        for (const auto& [key, value] : properties->items()) {
            if (!read_property(key, value, JsonFields::member(place, key), read)) return false;
        }
    }
    out = std::move(read);
    return true;
}

// Tries the two tables first, then the keys with special types or limits. A key that matches
// nothing is a fault, so a misspelt property cannot quietly fall back to its default.
bool LevelJsonReader::read_property(const std::string& key, const json& value, const std::string& place,
                                    LevelProperties& out) {
    for (const IntProperty& property : INT_PROPERTIES) {
        if (property.key == key)
            return _fields.read_int_in(value, place, 0, LevelLimits::MAX_COUNT, out.*property.field);
    }
    for (const StringProperty& property : STRING_PROPERTIES) {
        if (property.key == key) return _fields.read_string(value, place, out.*property.field);
    }
    // The lower bound is 1, unlike the 0 of the counts above, because a level needs some extent on
    // both axes.
    if (key == "size")
        return _fields.read_int_pair_in(value, place, 1, LevelLimits::MAX_LEVEL_SIDE, out.size);
    if (key == "time_limit_seconds") {
        return _fields.read_int_in(value, place, LevelLimits::MIN_TIME_LIMIT_SECONDS,
                                   LevelLimits::MAX_TIME_LIMIT_SECONDS, out.time_limit_seconds);
    }
    if (key == "hints") return _fields.read_strings(value, place, out.hints);
    if (key == "solution") return _fields.read_ints(value, place, out.solution);
    return _fields.fail(place, "unknown property");
}

bool LevelJsonReader::read_children(const json& parent, const std::string& place, const Transform2D& to_level,
                                    std::vector<LevelNode>& out) {
    const json* children = JsonFields::find(parent, "children");
    // A node without children is a leaf, not a fault, and the output stays as it is.
    if (children == nullptr) return true;
    const std::string list_place = JsonFields::member(place, "children");
    if (!_fields.check_array(*children, list_place)) return false;
    // Sized up front so each node is filled in its own slot, and the index also names it in
    // errors, as in root.children[3].
    std::vector<LevelNode> nodes(children->size());
    for (std::size_t i = 0; i < children->size(); ++i) {
        // Recurses through read_node. For text parsed by JsonTreeBuilder the depth is bounded: the
        // document and root take two containers and each node level adds an array and an object,
        // so 99 levels use 2 + 2 * 99 = 200, the maximum.
        if (!read_node((*children)[i], JsonFields::item(list_place, i), to_level, nodes[i])) return false;
    }
    out = std::move(nodes);
    return true;
}

bool LevelJsonReader::read_node(const json& value, const std::string& place,
                                const Transform2D& parent_to_level, LevelNode& out) {
    // Has to precede the key lookups, since a list entry may be any JSON value.
    if (!value.is_object()) return _fields.fail(place, "expected an object");
    const json* type = JsonFields::find(value, "type");
    if (type == nullptr) return _fields.fail(place, "missing key \"type\"");
    const std::string type_place = JsonFields::member(place, "type");
    std::string type_name;
    if (!_fields.read_string(*type, type_place, type_name)) return false;
    // The type is resolved before the other keys because it decides which of them are allowed and
    // which payload receives them.
    std::optional<NodePayload> payload = payload_for(type_name);
    if (!payload) return _fields.fail(type_place, "unknown node type \"" + type_name + "\"");
    if (!_fields.check_object(value, place, keys_for(*payload), type_name)) return false;
    LevelNode node;
    node.payload = std::move(*payload);
    const json* name = JsonFields::find(value, "name");
    if (name != nullptr && !_fields.read_string(*name, JsonFields::member(place, "name"), node.name))
        return false;
    if (!read_transform(value, place, node)) return false;
    // get_if gives null for other kinds of node, so the shape keys are read only for a
    // TerrainShape; the trap below works the same way.
    if (auto* shape = std::get_if<TerrainShape>(&node.payload); shape && !read_shape(value, place, *shape)) {
        return false;
    }
    if (auto* trap = std::get_if<MimbleTrap>(&node.payload); trap && !read_trap(value, place, *trap))
        return false;
    // Applies the node's own transform first and then the parent's. With no rotation or scaling, a
    // node at (10, 5) under a parent at (100, 0) lands at (110, 5).
    const Transform2D to_level = parent_to_level * node.local_transform();
    // Runs once the transform and payload are complete, but before the children are read, so a
    // misplaced parent is reported ahead of any fault below it.
    if (!_placement.add(node, to_level, place, _fields)) return false;
    if (!read_children(value, place, to_level, node.children)) return false;
    out = std::move(node);
    return true;
}

bool LevelJsonReader::read_transform(const json& value, const std::string& place, LevelNode& out) {
    const json* position = JsonFields::find(value, "position");
    const json* rotation = JsonFields::find(value, "rotation");
    const json* scale = JsonFields::find(value, "scale");
    // The chain stops at the first fault, checking position, then rotation, then scale; an absent
    // key counts as success and its member keeps the default.
    return (position == nullptr ||
            _fields.read_real_point(*position, JsonFields::member(place, "position"), out.position)) &&
           (rotation == nullptr ||
            _fields.read_real(*rotation, JsonFields::member(place, "rotation"), out.rotation)) &&
           (scale == nullptr ||
            _fields.read_real_point(*scale, JsonFields::member(place, "scale"), out.scale));
}

// Writes straight into the payload, so a fault can leave it partly filled. That stays inside
// read_node, which then discards its local node.
bool LevelJsonReader::read_shape(const json& value, const std::string& place, TerrainShape& out) {
    if (const json* kind = JsonFields::find(value, "kind")) {
        const std::string kind_place = JsonFields::member(place, "kind");
        std::string kind_name;
        if (!_fields.read_string(*kind, kind_place, kind_name)) return false;
        // The text is looked up by name, and an unknown name is a fault rather than a fallback to
        // the default kind.
        const std::optional<TerrainMask::Kind> found = TerrainShape::kind_from_name(kind_name);
        if (!found) return _fields.fail(kind_place, "unknown terrain kind \"" + kind_name + "\"");
        out.kind = *found;
    }
    const json* offset = JsonFields::find(value, "offset");
    if (offset != nullptr &&
        !_fields.read_float_point(*offset, JsonFields::member(place, "offset"), out.offset)) {
        return false;
    }
    const json* polygon = JsonFields::find(value, "polygon");
    if (polygon == nullptr) return true;
    const std::string polygon_place = JsonFields::member(place, "polygon");
    if (!_fields.check_array(*polygon, polygon_place)) return false;
    // Sized to the list before reading, so points keep the file's order; an empty list passes here
    // and gives an empty polygon.
    out.polygon.resize(polygon->size());
    for (std::size_t i = 0; i < polygon->size(); ++i) {
        if (!_fields.read_float_point((*polygon)[i], JsonFields::item(polygon_place, i), out.polygon[i]))
            return false;
    }
    return true;
}

bool LevelJsonReader::read_trap(const json& value, const std::string& place, MimbleTrap& out) {
    // Used with both signs below, so sizes and tick counts may be negative within the same
    // distance from 0.
    constexpr int EXTENT = LevelLimits::MAX_TRAP_EXTENT;
    if (const json* size = JsonFields::find(value, "trigger_size")) {
        // Read into a temporary so the setter is called only with a complete pair that passed the
        // range check.
        Point trigger_size;
        if (!_fields.read_int_pair_in(*size, JsonFields::member(place, "trigger_size"), -EXTENT, EXTENT,
                                      trigger_size)) {
            return false;
        }
        out.set_trigger_size(trigger_size);
    }
    const json* rearm = JsonFields::find(value, "rearm_ticks");
    // Without the key the trap keeps its default rearm time and the read succeeds.
    return rearm == nullptr || _fields.read_int_in(*rearm, JsonFields::member(place, "rearm_ticks"), -EXTENT,
                                                   EXTENT, out.rearm_ticks);
}

}  // namespace foldwick
