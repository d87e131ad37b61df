#pragma once

#include <CLI/CLI.hpp>

#include "cli/CliContext.h"

namespace tessera::cli {

// tessera card formats | encode | decode, and tessera ibutton check: the calculations an
// installer uses when preparing cards and keys. They need no facility and no sign-in.
void AddCardCommands(CLI::App& app, CliContext& context);

}  // namespace tessera::cli
