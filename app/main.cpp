/*
 * Hands the command-line words and standard streams to RunCasino, returning its result.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include "app/run.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return app::RunCasino(arguments, std::cout, std::cerr);
}
