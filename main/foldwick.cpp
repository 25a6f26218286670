// The game: one mission in a window with the plain presentation.
#include <iostream>
#include <string>
#include <vector>

#include "main/game_options.h"
#include "main/game_runner.h"

// Failed parsing leaves the options empty: the error and the usage then go to the error stream. A
// request for help is answered on standard output, and in both cases no GameRunner is made.
int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    foldwick::GameOptions::Parsed parsed = foldwick::GameOptions::parse(arguments);
    if (!parsed.options) {
        std::cerr << parsed.error << "\n" << foldwick::GameOptions::USAGE;
        return foldwick::GameRunner::EXIT_BAD_INPUT;
    }
    if (parsed.options->help) {
        std::cout << foldwick::GameOptions::USAGE;
        return foldwick::GameRunner::EXIT_OK;
    }
    return foldwick::GameRunner(std::move(*parsed.options)).run();
}
