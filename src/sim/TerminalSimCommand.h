#pragma once
// `tessera-sim terminal`: the simulated Vantor terminals of one line as a program.

#include <string>
#include <vector>

namespace tessera::sim {

// The arguments after "terminal"; returns the exit status.
int RunTerminal(const std::vector<std::string>& arguments);

}  // namespace tessera::sim
