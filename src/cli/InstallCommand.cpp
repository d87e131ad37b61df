/*
 * Carries out "install": it starts up with a system clock and a terminal UI and runs Install on
 * the facility that start-up returns. It then prints the root folder and each path Install
 * created, or that nothing was needed, and logs the check. When start-up yields no facility, the
 * command stops without any output of its own.
 */
#include "app/Installation.h"
#include "app/Startup.h"
#include "cli/Commands.h"
#include "cli/Session.h"
#include "platform/Clock.h"

namespace tessera::cli {
namespace {

void RunInstall(CliContext& context) {
    TerminalUi ui = context.MakeUi();
    SystemClock clock;
    const RootPaths paths = context.Paths();
    auto facility = StartUpForCommand(context, clock, ui);
    // StartUpForCommand gives nothing when start-up could not go on, and nothing more is done.
    if (!facility) return;
    const auto created = Install(*facility);
    context.Out() << "Installation in " << paths.Root().string() << "\n";
    for (const auto& path : created) context.Out() << "  created " << path << "\n";
    // An empty list means every part already existed.
    if (created.empty()) context.Out() << "  nothing to do: everything exists\n";
    facility->WriteLogEntry("Installation checked");
}

}  // namespace

void AddInstallCommand(CLI::App& app, CliContext& context) {
    app.add_subcommand(
           "install",
           "Create the root folder, settings, master facility file and operator accounts")
        ->callback([&context] { RunInstall(context); });
}

}  // namespace tessera::cli
