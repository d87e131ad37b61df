/*
 * Shared by the simulator commands: AsksForHelp looks for -h or --help among the arguments, and
 * PrintUsage picks the stream and the exit status for the text.
 */
#include "sim/Usage.h"

#include <algorithm>
#include <iostream>

namespace tessera::sim {

bool AsksForHelp(const std::vector<std::string>& arguments) {
    return std::any_of(arguments.begin(), arguments.end(), [](const std::string& argument) {
        return argument == "--help" || argument == "-h";
    });
}

int PrintUsage(const char* text, bool asked) {
    (asked ? std::cout : std::cerr) << text;
    return asked ? 0 : 2;
}

}  // namespace tessera::sim
