#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace foldwick {

// foldwick-tool: runs, checks, measures and renders levels headlessly for
// authors, tests and CI. Prints one JSON object on standard output.
class LevelTool {
public:
    // The command ran and found nothing wrong.
    static constexpr int EXIT_OK = 0;
    // validate or check found a problem.
    static constexpr int EXIT_PROBLEMS = 1;
    // Bad usage, or a missing or malformed file.
    static constexpr int EXIT_USAGE = 2;

    // `args` are the arguments after the program name.
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace foldwick
