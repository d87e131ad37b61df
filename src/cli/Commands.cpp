/*
 * Registers every command group of the program on one CLI11 app, all sharing one context; the
 * calls run once, before parsing, and each group adds its own subcommands and callbacks.
 */
#include "cli/Commands.h"

namespace tessera::cli {

void AddAllCommands(CLI::App& app, CliContext& context) {
    AddDemoCommand(app, context);
    AddInstallCommand(app, context);
    AddSettingsCommands(app, context);
    AddOperatorCommands(app, context);
    AddFacilityCommands(app, context);
    // Must come after AddFacilityCommands: get_subcommand throws when no "facility" subcommand
    // exists yet, so the settings commands can only be hung under it once that group is added.
    AddFacilitySettingsCommands(*app.get_subcommand("facility"), context);
    AddPersonCommands(app, context);
    AddCredentialCommands(app, context);
    AddPinCommands(app, context);
    AddDoorCommands(app, context);
    AddScheduleCommands(app, context);
    AddRightsCommands(app, context);
    AddGenerateCommands(app, context);
    AddAuditCommands(app, context);
    AddMonitorCommands(app, context);
    AddCardCommands(app, context);
    AddImportCommands(app, context);
    AddReportCommands(app, context);
    AddDbCommands(app, context);
    AddReaderCommands(app, context);
    AddHelpCommand(app, context);
}

}  // namespace tessera::cli
