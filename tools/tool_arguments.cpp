/*
 * Checks a command line against a table of what each command accepts and sorts its words into
 * files, valued options and flags. ToolArguments::parse looks up the command's row first, since
 * only that row tells whether an option takes the next word as its value, and checks the file
 * count once every word is sorted. A failure at any step fills `error` and returns nullopt, so no
 * half-read result gets out.
 */
#include "tools/tool_arguments.h"

#include <charconv>

namespace foldwick {
namespace {

struct CommandShape {
    std::set<std::string> values;
    std::set<std::string> flags;
    std::size_t min_files;
    std::size_t max_files;
};

const std::map<std::string, CommandShape>& command_shapes() {
    static const std::map<std::string, CommandShape> shapes = {
        {"sim", {{"commands", "ticks", "root"}, {}, 1, 1}},
        {"validate", {{"root"}, {}, 1, SIZE_MAX}},
        {"measure", {{"root", "jobs"}, {"literal"}, 1, 1}},
        {"check", {{"root", "jobs"}, {}, 0, 0}},
        {"render", {{"out", "commands", "ticks", "scale", "root"}, {}, 1, 1}},
        {"save-check", {{}, {}, 1, 1}},
    };
    return shapes;
}

bool read_option(const CommandShape& shape, const std::vector<std::string>& args, std::size_t& i,
                 ToolArguments& parsed, std::string& error) {
    const std::string name = args[i].substr(2);
    if (shape.flags.count(name)) {
        parsed.flags.insert(name);
        return true;
    }
    if (!shape.values.count(name)) {
        error = "unknown option --" + name + " for " + parsed.command;
        return false;
    }
    if (i + 1 >= args.size()) {
        error = "option --" + name + " needs a value";
        return false;
    }
    // Advancing the caller's index keeps parse's loop from also counting the value as a file. The
    // word is taken as it is, even with leading dashes, and a repeated option keeps its last
    // value: --ticks 5 --ticks 9 leaves 9.
    parsed.values[name] = args[++i];
    return true;
}

}  // namespace

std::optional<ToolArguments> ToolArguments::parse(const std::vector<std::string>& args, std::string& error) {
    if (args.empty()) {
        error = "missing command";
        return std::nullopt;
    }
    const auto shape = command_shapes().find(args[0]);
    if (shape == command_shapes().end()) {
        error = "unknown command " + args[0];
        return std::nullopt;
    }
    ToolArguments parsed;
    parsed.command = args[0];
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i].rfind("--", 0) == 0) {
            if (!read_option(shape->second, args, i, parsed, error)) return std::nullopt;
        } else {
            parsed.files.push_back(args[i]);
        }
    }
    if (parsed.files.size() < shape->second.min_files || parsed.files.size() > shape->second.max_files) {
        error = "wrong number of level files for " + parsed.command;
        return std::nullopt;
    }
    return parsed;
}

std::optional<std::string> ToolArguments::value(const std::string& name) const {
    const auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

std::optional<int> ToolArguments::non_negative_integer(const std::string& name, bool& ok) const {
    const std::optional<std::string> text = value(name);
    if (!text) return std::nullopt;
    int number = 0;
    // The whole text must be a number: 12x stops at the x and makes `ok` false, as do an empty
    // value, -5 and a number too large for int. An absent option returned earlier, leaving `ok` as
    // the caller set it.
    const auto [end, problem] = std::from_chars(text->data(), text->data() + text->size(), number);
    ok = problem == std::errc() && end == text->data() + text->size() && number >= 0;
    return number;
}

}  // namespace foldwick
