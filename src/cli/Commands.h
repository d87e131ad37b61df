#pragma once
// The command groups of the tessera program, one source file each.

#include <CLI/CLI.hpp>

#include "cli/CliContext.h"

namespace tessera::cli {

// settings show | set KEY VALUE
void AddSettingsCommands(CLI::App& app, CliContext& context);
// db create NAME | schema NAME: developer tools for facility databases.
void AddDbCommands(CLI::App& app, CliContext& context);
// card formats | encode | decode, and ibutton check: the calculations an installer uses when
// preparing cards and keys. They need no facility and no sign-in.
void AddCardCommands(CLI::App& app, CliContext& context);
// install: the root with its folders, settings, master facility file and account store.
void AddInstallCommand(CLI::App& app, CliContext& context);
// operator list | add | delete | password
void AddOperatorCommands(CLI::App& app, CliContext& context);
// facility list | create | info | rename | delete | restore | compact | backup
void AddFacilityCommands(CLI::App& app, CliContext& context);

}  // namespace tessera::cli
