#pragma once
// `tessera-sim keyreader`: the simulated Tarnex key reader as a program.

#include <string>
#include <vector>

namespace tessera::sim {

// The arguments after "keyreader"; returns the exit status.
int RunKeyReader(const std::vector<std::string>& arguments);

}  // namespace tessera::sim
