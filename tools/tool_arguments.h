#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace foldwick {

// The command line of foldwick-tool: a command, its files, and --options.
struct ToolArguments {
    std::string command;
    std::vector<std::string> files;
    // Options with a value, such as --ticks 100, by name without dashes.
    std::map<std::string, std::string> values;
    // Options without a value, such as --literal.
    std::set<std::string> flags;

    // Parses and checks against what each command accepts; nullopt with `error` set on bad usage.
    static std::optional<ToolArguments> parse(const std::vector<std::string>& args, std::string& error);
    std::optional<std::string> value(const std::string& name) const;
    bool has_flag(const std::string& name) const { return flags.count(name) != 0; }
    // A non-negative integer option, or nullopt when absent; false in `ok` when malformed.
    std::optional<int> non_negative_integer(const std::string& name, bool& ok) const;
};

}  // namespace foldwick
