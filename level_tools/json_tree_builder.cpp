/*
 * Builds a JSON tree from the parser's events, refusing duplicate keys and too deep nesting. A
 * value goes into the innermost open container, and a new container also becomes the innermost one
 * until its end event. The open containers and the path steps leading to them are two stacks that
 * must grow and shrink together. A handler that returns false stops the parse, and the first error
 * kept becomes the result.
 */
#include "level_tools/json_tree_builder.h"

#include <algorithm>
#include <utility>

namespace foldwick {

using nlohmann::json;

JsonTreeBuilder::Result JsonTreeBuilder::parse(std::string_view text) {
    JsonTreeBuilder builder(text);
    // The parser takes a NUL for the end of the text and would ignore whatever follows it.
    const std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos)
        return {std::nullopt, builder.line_and_column(nul) + ": a NUL byte is not JSON text"};
    const bool parsed = json::sax_parse(text.begin(), text.end(), &builder);
    if (!parsed || !builder._error.empty()) {
        return {std::nullopt, builder._error.empty() ? "top level: not valid JSON" : builder._error};
    }
    return {std::move(builder._root), ""};
}

bool JsonTreeBuilder::null() { return add(nullptr) != nullptr; }
bool JsonTreeBuilder::boolean(bool value) { return add(value) != nullptr; }
bool JsonTreeBuilder::number_integer(number_integer_t value) { return add(value) != nullptr; }
bool JsonTreeBuilder::number_unsigned(number_unsigned_t value) { return add(value) != nullptr; }
bool JsonTreeBuilder::number_float(number_float_t value, const string_t&) { return add(value) != nullptr; }
bool JsonTreeBuilder::string(string_t& value) { return add(std::move(value)) != nullptr; }
bool JsonTreeBuilder::binary(binary_t&) { return fail(path(), "binary values are not JSON text"); }
bool JsonTreeBuilder::start_object(std::size_t) { return open(json::object()); }
bool JsonTreeBuilder::end_object() { return close(); }
bool JsonTreeBuilder::start_array(std::size_t) { return open(json::array()); }
bool JsonTreeBuilder::end_array() { return close(); }

bool JsonTreeBuilder::key(string_t& value) {
    // A key enters the object only with its value, which arrives before the next key, so all
    // earlier keys are there to compare with.
    if (_open.back()->contains(value)) return fail(path(), "duplicate key \"" + value + "\"");
    _pending_key = std::move(value);
    return true;
}

bool JsonTreeBuilder::parse_error(std::size_t position, const std::string&,
                                  const nlohmann::detail::exception& error) {
    // Keep the parser's own wording, without its exception id and its own position.
    std::string message = error.what();
    const std::size_t id_end = message.find("] ");
    if (id_end != std::string::npos) message.erase(0, id_end + 2);
    if (message.starts_with("parse error at ")) message.erase(0, message.find(": ") + 2);
    return fail(line_and_column(position), message);
}

// The returned pointer is never null. It stays good while the new container is open, because its
// parent gets no further entries, and so cannot move it, until it is closed.
json* JsonTreeBuilder::add(json value) {
    if (_open.empty()) {
        _root = std::move(value);
        return &_root;
    }
    json& container = *_open.back();
    if (container.is_array()) {
        container.push_back(std::move(value));
        return &container.back();
    }
    json& member = container[_pending_key];
    member = std::move(value);
    return &member;
}

bool JsonTreeBuilder::open(json container) {
    if (_open.size() >= MAX_DEPTH) {
        return fail(path(), "nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
    }
    std::string step;
    if (!_open.empty()) {
        const json& parent = *_open.back();
        // Worked out before the container is added, while the parent's size is still the new
        // entry's index. In {"a": [1, {"b": {}}]} the steps are "", "a", "[1]" and ".b", so the
        // innermost path is "a[1].b".
        step = parent.is_array() ? "[" + std::to_string(parent.size()) + "]"
                                 : (_open.size() == 1 ? "" : ".") + _pending_key;
    }
    _open.push_back(add(std::move(container)));
    _steps.push_back(std::move(step));
    return true;
}

bool JsonTreeBuilder::close() {
    _open.pop_back();
    _steps.pop_back();
    return true;
}

// Names the innermost open container, not the key or plain value being read in it.
std::string JsonTreeBuilder::path() const {
    std::string joined;
    for (const std::string& step : _steps) joined += step;
    return joined.empty() ? "top level" : joined;
}

std::string JsonTreeBuilder::line_and_column(std::size_t position) const {
    const std::string_view before = _text.substr(0, std::min(position, _text.size()));
    const std::size_t line = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
    const std::size_t line_start = before.rfind('\n');
    const std::size_t column =
        line_start == std::string_view::npos ? before.size() : before.size() - line_start - 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

bool JsonTreeBuilder::fail(const std::string& place, const std::string& message) {
    if (_error.empty()) _error = place + ": " + message;
    return false;
}

}  // namespace foldwick
