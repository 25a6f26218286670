#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace foldwick {

// What a foldwick-tool command produced: its exit code, its JSON output, and a
// message for standard error.
struct ToolOutcome {
    // The command ran and found nothing wrong.
    static constexpr int EXIT_OK = 0;
    // validate or check found a problem.
    static constexpr int EXIT_PROBLEMS = 1;
    // Bad usage, or a missing or malformed file.
    static constexpr int EXIT_USAGE = 2;

    int exit_code = EXIT_OK;
    nlohmann::json output;
    std::string error;
};

}  // namespace foldwick
