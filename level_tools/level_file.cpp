/*
 * Loads level files and turns read, parse and content faults into error strings that start with
 * the file's name. The path versions load the bytes within the size limit and hand them to the
 * text versions. Both text versions go through read_document, which builds the JSON tree and then
 * runs the reader given to it.
 */
#include "level_tools/level_file.h"

#include "level_tools/json_tree_builder.h"
#include "level_tools/level_json_reader.h"
#include "level_tools/whole_file.h"

namespace foldwick {

namespace {

std::string cannot_read(const std::filesystem::path& path, WholeFile::Failure failure) {
    switch (failure) {
        case WholeFile::Failure::NOT_REGULAR:
            return path.string() + ": not a regular file";
        case WholeFile::Failure::TOO_LARGE:
            // The shift by 20 turns bytes into MiB, so the message follows LARGEST_FILE and now
            // says 16.
            return path.string() + ": larger than " + std::to_string(LevelFile::LARGEST_FILE >> 20) + " MiB";
        default:
            return path.string() + ": cannot read the file";
    }
}

// Parses the text and hands the tree to `read`; errors get the file's name in front.
template <typename Value, typename Read>
std::pair<std::optional<Value>, std::string> read_document(std::string_view text,
                                                           const std::string& file_name, Read read) {
    JsonTreeBuilder::Result parsed = JsonTreeBuilder::parse(text);
    if (!parsed.value) return {std::nullopt, file_name + ": " + parsed.error};
    // A new reader for each document, since it holds the error and the placement state of one
    // reading.
    LevelJsonReader reader;
    Value value;
    // On a fault the value is dropped here, so whatever the reader had put in it does not reach
    // the caller.
    if (!read(reader, *parsed.value, value)) return {std::nullopt, file_name + ": " + reader.error()};
    return {std::move(value), ""};
}

}  // namespace

LevelFileResult LevelFile::load(const std::filesystem::path& path) {
    const WholeFile::Contents text = WholeFile::load(path, LARGEST_FILE);
    if (!text.bytes) return {std::nullopt, cannot_read(path, text.failure)};
    return parse(*text.bytes, path.string());
}

LevelFileResult LevelFile::parse(std::string_view text, const std::string& file_name) {
    auto [level, error] = read_document<LevelDefinition>(
        text, file_name, [](LevelJsonReader& reader, const nlohmann::json& document, LevelDefinition& out) {
            return reader.read_level(document, out);
        });
    return {std::move(level), std::move(error)};
}

PropertiesResult LevelFile::read_properties(const std::filesystem::path& path) {
    const WholeFile::Contents text = WholeFile::load(path, LARGEST_FILE);
    if (!text.bytes) return {std::nullopt, {}, cannot_read(path, text.failure)};
    return parse_properties(*text.bytes, path.string());
}

PropertiesResult LevelFile::parse_properties(std::string_view text, const std::string& file_name) {
    std::set<std::string> stored;
    auto [properties, error] = read_document<LevelProperties>(
        text, file_name,
        [&stored](LevelJsonReader& reader, const nlohmann::json& document, LevelProperties& out) {
            // Must succeed first: it establishes that root exists and that properties, if present,
            // is an object, which the lookups below rely on. It also means that a failed read
            // leaves the set of stored names empty.
            if (!reader.read_properties(document, out)) return false;
            const nlohmann::json& root = document.at("root");
            if (root.contains("properties")) {
                // Collects the keys whatever their values, so a property stored with its default
                // value is still listed as stored.
                for (const auto& [name, value] : root.at("properties").items()) stored.insert(name);
            }
            return true;
        });
    return {std::move(properties), std::move(stored), std::move(error)};
}

}  // namespace foldwick
