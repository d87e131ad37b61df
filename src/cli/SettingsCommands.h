#pragma once

#include <CLI/CLI.hpp>

#include "cli/CliContext.h"

namespace tessera::cli {

// tessera settings show | set KEY VALUE
void AddSettingsCommands(CLI::App& app, CliContext& context);

}  // namespace tessera::cli
