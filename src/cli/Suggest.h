#pragma once
// Naming the nearest command when a word is none of its group's commands.

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace tessera::cli {

// The name with the fewest single-letter edits from the word, if within half its length;
// "" when none is that near.
std::string NearestName(const std::string& word, const std::vector<std::string>& names);

// For arguments that give a command group a word that is none of its commands:
// 'tessera person: unknown command "lst"; did you mean "list"?' and the group's commands.
// "" when the arguments name no such word.
std::string UnknownCommand(CLI::App& app, const std::vector<std::string>& args);

}  // namespace tessera::cli
