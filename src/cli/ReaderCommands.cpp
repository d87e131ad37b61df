// reader check: connect, configure and report the desk proximity card reader

#include "base/Facility.h"
#include "cli/Commands.h"
#include "cli/Session.h"
#include "desk/DeskCardRead.h"
#include "desk/ProxConfigFile.h"
#include "desk/ProxReaderSetup.h"

namespace tessera::cli {
namespace {

// Always false, so callers can return it directly or put it after ||.
bool Failed(const CliContext& context, const std::string& why) {
    context.Err() << "tessera: " << why << "\n";
    return false;
}

// Runs the whole set-up with diagnostics on and shows the log lines, the diagnostic text and
// the configuration the reader holds afterwards.
bool CheckThroughLibrary(const CliContext& context, const clsFacility& facility, Ui& ui,
                         ProxLibrary& library) {
    // Each log line is echoed to stdout and written to the facility log. The final true turns
    // diagnostics on.
    ProxReaderSetup setup(
        library, ui,
        [&context, &facility](const std::string& line) {
            context.Out() << line << "\n";
            facility.WriteLogEntry(line);
        },
        true);
    // The configuration to load is Default.hwg in the facility's root folder.
    const bool connected = setup.Start_pcProxUSB(facility.Paths().Root() / "Default.hwg");
    // The diagnostics are printed whether or not the reader connected.
    context.Out() << setup.Diagnostics();
    if (!connected) return Failed(context, "no desk card reader is connected");
    if (!setup.Configured()) return Failed(context, "the desk card reader is left unconfigured");
    ProxConfig held = setup.ActiveConfig();
    // Prints every field of the configuration read back from the reader, as field=value lines.
    for (const ProxConfigLine& line : kProxConfigLines)
        context.Out() << line.field << "=" << line.in(held) << "\n";
    // Succeeds only when the configuration read back equals the one loaded from Default.hwg.
    return held == setup.LoadedConfig() || Failed(context, "the reader does not hold Default.hwg");
}

bool Check(CliContext& context) {
    TerminalUi ui = context.MakeUi();
    SystemClock clock;
    const auto facility = StartUpForCommand(context, clock, ui);
    // Without a facility this returns true, so the callback keeps whatever exit code startup left.
    if (!facility) return true;
    // An unknown setting and none fail. A wedge succeeds without touching any device. Any other
    // kind goes through the library.
    const auto kind = ParseDeskCardReader(facility->DeskCardReader);
    if (!kind)
        return Failed(context, "setting DeskCardReader: \"" + facility->DeskCardReader +
                                   "\" is none of none, simulated, wedge");
    if (*kind == DeskCardReaderKind::None)
        return Failed(context, "no desk card reader is set (setting DeskCardReader is none)");
    if (*kind == DeskCardReaderKind::Wedge) {
        context.Out() << "keyboard-wedge reader: nothing to connect or configure; a card is read "
                         "from the number it types and Enter\n";
        return true;
    }
    return CheckThroughLibrary(context, *facility, ui, *MakeProxLibrary(*kind));
}

}  // namespace

void AddReaderCommands(CLI::App& app, CliContext& context) {
    CLI::App* group = app.add_subcommand("reader", "The desk proximity card reader");
    group->require_subcommand(1);
    CLI::App* check = group->add_subcommand(
        "check", "Connect and configure the desk card reader (DeskCardReader setting) and report");
    check->callback([&context] {
        // Only replaces kExitOk, so an exit code already set earlier is kept.
        if (!Check(context) && context.exitCode == kExitOk) context.exitCode = kExitFailed;
    });
}

}  // namespace tessera::cli
