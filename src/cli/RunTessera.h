#pragma once
// The tessera program in one call, so that main and the tests run the same commands.

#include <ostream>
#include <string>
#include <vector>

namespace tessera::cli {

// Runs the command line args (without the program's name), writing to out and err; the exit
// status. The stop signals are the caller's to catch.
int RunTessera(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tessera::cli
