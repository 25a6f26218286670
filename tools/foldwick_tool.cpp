#include <iostream>

#include "tools/level_tool.h"

int main(int argc, char** argv) {
    return foldwick::LevelTool::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
