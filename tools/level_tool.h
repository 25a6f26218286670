#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace foldwick {

// foldwick-tool: runs, checks, measures and renders levels headlessly for
// authors, tests and CI. Prints one JSON object on standard output, or the
// usage for --help.
class LevelTool {
public:
    // The exit code of ToolOutcome; `args` are the arguments after the program name.
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace foldwick
