// tessera generate | transfer

#include <iostream>

#include "audit/TransferTool.h"
#include "cli/Commands.h"
#include "cli/ScheduleArgs.h"
#include "cli/Session.h"
#include "programming/GenerationRun.h"
#include "programming/OnLineProgramming.h"
#include "readers/NetworkHandReaderLink.h"
#include "readers/NetworkTerminalLink.h"
#include "readers/OnLineLinks.h"

namespace tessera::cli {
namespace {

struct GenerateOptions {
    std::string doors = "pending";
    bool noTransfer = false;
};

std::optional<std::vector<std::int32_t>> ChosenDoors(Session& s, const std::string& choice) {
    if (choice == "pending") return PreselectedDoors(*s.connection, s.ui);
    if (choice == "all") {
        std::vector<std::int32_t> doors;
        s.connection->GetDoorNumbers(doors);
        return doors;
    }
    return ParseNumberListArg(choice);
}

// True when every hand reader and terminal was programmed; each one programmed is named.
bool ProgramOnLine(Session& s, const std::vector<std::int32_t>& doors) {
    const auto options = readers::OnLineLinkOptions(s.connection->Facility());
    readers::NetworkHandReaderLink handReaders(options);
    readers::NetworkTerminalLink terminals(options);
    const auto programmed =
        ProgramOnLineDoors(*s.connection, s.ui, doors, {handReaders, terminals});
    for (const std::int32_t door : programmed) std::cout << "Programmed door " << door << "\n";
    return programmed.size() == doors.size();
}

bool GenerateFiles(Session& s, const GenerateOptions& o, const std::vector<std::int32_t>& doors) {
    const GenerationResult result = ExportTouredDoorFiles(*s.connection, s.ui, doors);
    for (const auto& file : result.filesWritten) std::cout << file.string() << "\n";
    if (result.filesWritten.empty()) return false;
    if (o.noTransfer || result.quip) return true;
    return StartFerry(*s.facility, s.ui, {result.folder, std::nullopt, "m", false});
}

bool Generate(Session& s, const GenerateOptions& o) {
    const auto doors = ChosenDoors(s, o.doors);
    if (!doors) {
        std::cerr << "--doors is pending, all, or door numbers such as 3,7\n";
        return false;
    }
    if (!WithinQuipDoorLimit(*s.facility, s.ui, doors->size())) return false;
    const ChosenDoorRoutes routes = RouteChosenDoors(*s.connection, *doors);
    if (routes.offline.empty() && routes.onLine.empty()) {
        std::cerr << "No doors to program.\n";
        return true;
    }
    const bool programmed = ProgramOnLine(s, routes.onLine);
    return routes.offline.empty() ? programmed : GenerateFiles(s, o, routes.offline) && programmed;
}

bool Transfer(Session& s) {
    return StartFerry(*s.facility, s.ui, {s.facility->ExportPath(), std::nullopt, "m", false});
}

}  // namespace

void AddGenerateCommands(CLI::App& app, CliContext& context) {
    auto o = std::make_shared<GenerateOptions>();
    CLI::App* generate = app.add_subcommand(
        "generate", "Write the door program files and Capindex.ndx, then run the transfer tool");
    generate->add_option("--doors", o->doors,
                         "pending (default), all, or door numbers such as 3,7");
    generate->add_flag("--no-transfer", o->noTransfer, "Do not start the transfer tool");
    generate->callback([&context, o] {
        WithOpenFacility(context, Command::GenerateProgramFiles,
                         [o](Session& s) { return Generate(s, *o); });
    });
    app.add_subcommand("transfer", "Run the transfer tool on the export folder")
        ->callback([&context] {
            WithOpenFacility(context, Command::TransferTool,
                             [](Session& s) { return Transfer(s); });
        });
}

}  // namespace tessera::cli
