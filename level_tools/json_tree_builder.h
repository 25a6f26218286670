#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace foldwick {

// Reads JSON text into a tree more strictly than the plain parser: a key that
// appears twice in one object, nesting deeper than MAX_DEPTH and a NUL byte
// anywhere in the text are faults, and every fault names its place (a line and
// column, or a path such as "root.children[3]"). Used through `parse`; the event members serve the parser.
class JsonTreeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    // Deepest nesting of arrays and objects accepted.
    static constexpr std::size_t MAX_DEPTH = 200;

    // A parsed tree, or "<place>: <what is wrong>".
    struct Result {
        std::optional<nlohmann::json> value;
        std::string error;
    };

    // Parses a whole text.
    static Result parse(std::string_view text);

    bool null() override;
    bool boolean(bool value) override;
    bool number_integer(number_integer_t value) override;
    bool number_unsigned(number_unsigned_t value) override;
    bool number_float(number_float_t value, const string_t& text) override;
    bool string(string_t& value) override;
    bool binary(binary_t& value) override;
    bool start_object(std::size_t elements) override;
    bool key(string_t& value) override;
    bool end_object() override;
    bool start_array(std::size_t elements) override;
    bool end_array() override;
    bool parse_error(std::size_t position, const std::string& last_token,
                     const nlohmann::detail::exception& error) override;

private:
    explicit JsonTreeBuilder(std::string_view text) : _text(text) {}

    // Stores a value where the parser stands; null once a fault was found.
    nlohmann::json* add(nlohmann::json value);
    bool open(nlohmann::json container);
    bool close();
    // Where the parser stands, such as "root.children[3]".
    std::string path() const;
    std::string line_and_column(std::size_t position) const;
    bool fail(const std::string& place, const std::string& message);

    std::string_view _text;
    nlohmann::json _root;
    // The open containers, outermost first, each with the path step that led into it.
    std::vector<nlohmann::json*> _open;
    std::vector<std::string> _steps;
    std::string _pending_key;
    std::string _error;
};

}  // namespace foldwick
