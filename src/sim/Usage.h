#pragma once
// The simulator's usage texts: asked for with --help (or -h) a usage text is the answer, on
// stdout with status 0; after wrong usage it goes to stderr with status 2.

#include <string>
#include <vector>

namespace tessera::sim {

bool AsksForHelp(const std::vector<std::string>& arguments);
int PrintUsage(const char* text, bool asked);

}  // namespace tessera::sim
