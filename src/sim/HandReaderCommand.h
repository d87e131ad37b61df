#pragma once
// `tessera-sim handreader`: the simulated hand readers of one line as a program.

#include <string>
#include <vector>

namespace tessera::sim {

// The arguments after "handreader"; returns the exit status.
int RunHandReader(const std::vector<std::string>& arguments);

}  // namespace tessera::sim
