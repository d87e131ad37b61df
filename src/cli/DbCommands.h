#pragma once

#include <CLI/CLI.hpp>

#include "cli/CliContext.h"

namespace tessera::cli {

// tessera db create NAME | db schema NAME: developer tools for facility databases.
void AddDbCommands(CLI::App& app, CliContext& context);

}  // namespace tessera::cli
