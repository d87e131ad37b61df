// reader check: connect, configure and report the desk proximity card reader

#include <iostream>

#include "base/Facility.h"
#include "cli/Commands.h"
#include "cli/Session.h"
#include "desk/DeskCardRead.h"
#include "desk/ProxConfigFile.h"
#include "desk/ProxReaderSetup.h"

namespace tessera::cli {
namespace {

bool Failed(const std::string& why) {
    std::cerr << "tessera: " << why << "\n";
    return false;
}

// Runs the whole set-up with diagnostics on and shows the log lines, the diagnostic text and
// the configuration the reader holds afterwards.
bool CheckThroughLibrary(const clsFacility& facility, Ui& ui, ProxLibrary& library) {
    ProxReaderSetup setup(
        library, ui,
        [&facility](const std::string& line) {
            std::cout << line << "\n";
            facility.WriteLogEntry(line);
        },
        true);
    const bool connected = setup.Start_pcProxUSB(facility.Paths().Root() / "Default.hwg");
    std::cout << setup.Diagnostics();
    if (!connected) return Failed("no desk card reader is connected");
    if (!setup.Configured()) return Failed("the desk card reader is left unconfigured");
    ProxConfig held = setup.ActiveConfig();
    for (const ProxConfigLine& line : kProxConfigLines)
        std::cout << line.field << "=" << line.in(held) << "\n";
    return held == setup.LoadedConfig() || Failed("the reader does not hold Default.hwg");
}

bool Check(CliContext& context) {
    TerminalUi ui = context.MakeUi();
    SystemClock clock;
    const auto facility = StartUpForCommand(context, clock, ui);
    if (!facility) return true;
    const auto kind = ParseDeskCardReader(facility->DeskCardReader);
    if (!kind)
        return Failed("setting DeskCardReader: \"" + facility->DeskCardReader +
                      "\" is none of none, simulated, wedge");
    if (*kind == DeskCardReaderKind::None)
        return Failed("no desk card reader is set (setting DeskCardReader is none)");
    if (*kind == DeskCardReaderKind::Wedge) {
        std::cout << "keyboard-wedge reader: nothing to connect or configure; a card is read "
                     "from the number it types and Enter\n";
        return true;
    }
    return CheckThroughLibrary(*facility, ui, *MakeProxLibrary(*kind));
}

}  // namespace

void AddReaderCommands(CLI::App& app, CliContext& context) {
    CLI::App* group = app.add_subcommand("reader", "The desk proximity card reader");
    group->require_subcommand(1);
    CLI::App* check = group->add_subcommand(
        "check", "Connect and configure the desk card reader (DeskCardReader setting) and report");
    check->callback([&context] {
        if (!Check(context) && context.exitCode == kExitOk) context.exitCode = kExitFailed;
    });
}

}  // namespace tessera::cli
