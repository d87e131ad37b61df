#pragma once
// Bash completion for the tessera program, made from its command definitions so that it
// never falls behind them.

#include <CLI/CLI.hpp>
#include <ostream>
#include <string>

namespace tessera::cli {

// A bash completion script for tessera: its commands, their options and the values those
// take (choices, file or folder names), held in the script itself.
std::string BashCompletionScript(const CLI::App& app);

// The hidden option "--completion-script bash" that prints the script to out; the build
// installs it.
void AddCompletionOption(CLI::App& app, std::ostream& out);

}  // namespace tessera::cli
