#pragma once
// The command groups of the tessera program, each defined in its own source file.

#include <CLI/CLI.hpp>

#include "cli/CliContext.h"

namespace tessera::cli {

void AddDemoCommand(CLI::App& app, CliContext& context);
void AddInstallCommand(CLI::App& app, CliContext& context);
void AddSettingsCommands(CLI::App& app, CliContext& context);
void AddOperatorCommands(CLI::App& app, CliContext& context);
void AddFacilityCommands(CLI::App& app, CliContext& context);
// "facility settings", under the facility group.
void AddFacilitySettingsCommands(CLI::App& facility, CliContext& context);
void AddPersonCommands(CLI::App& app, CliContext& context);
void AddCredentialCommands(CLI::App& app, CliContext& context);
void AddPinCommands(CLI::App& app, CliContext& context);
void AddDoorCommands(CLI::App& app, CliContext& context);
void AddScheduleCommands(CLI::App& app, CliContext& context);
void AddRightsCommands(CLI::App& app, CliContext& context);
void AddGenerateCommands(CLI::App& app, CliContext& context);
void AddAuditCommands(CLI::App& app, CliContext& context);
void AddMonitorCommands(CLI::App& app, CliContext& context);
void AddCardCommands(CLI::App& app, CliContext& context);
void AddImportCommands(CLI::App& app, CliContext& context);
void AddReportCommands(CLI::App& app, CliContext& context);
void AddDbCommands(CLI::App& app, CliContext& context);
void AddReaderCommands(CLI::App& app, CliContext& context);
void AddHelpCommand(CLI::App& app, CliContext& context);

// Adds every group, in the order of the help.
void AddAllCommands(CLI::App& app, CliContext& context);

}  // namespace tessera::cli
