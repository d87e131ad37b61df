// tessera generate | transfer

#include "audit/TransferTool.h"
#include "cli/Commands.h"
#include "cli/ScheduleArgs.h"
#include "cli/Session.h"
#include "programming/ChosenDoorsRun.h"
#include "store/DoorStore.h"

namespace tessera::cli {
namespace {

struct GenerateOptions {
    std::string doors = "pending";
    bool noTransfer = false;
};

// Returns empty only when an explicit list cannot be parsed. "pending" asks PreselectedDoors,
// "all" reads every stored door number, and anything else, such as "3,7", is parsed as numbers.
std::optional<std::vector<std::int32_t>> ChosenDoors(Session& s, const std::string& choice) {
    if (choice == "pending") return PreselectedDoors(*s.connection, s.ui);
    if (choice == "all") {
        std::vector<std::int32_t> doors;
        // An unreadable list is an empty choice: "No doors to program."
        static_cast<void>(DoorStore(*s.connection).GetDoorNumbers(doors));
        return doors;
    }
    return ParseNumberListArg(choice);
}

// Each door programmed on line is named, then each file written; true when every chosen door
// was programmed or had its file written (and handed to the transfer tool unless told not to).
bool Generate(Session& s, const GenerateOptions& o) {
    // An unparsable --doors value fails here, before any routing or programming.
    const auto doors = ChosenDoors(s, o.doors);
    if (!doors) {
        s.err << "--doors is pending, all, or door numbers such as 3,7\n";
        return false;
    }
    // The QUIP limit is checked on the number of chosen doors before they are routed.
    if (!WithinQuipDoorLimit(*s.facility, s.ui, doors->size())) return false;
    // Splits the chosen doors into those programmed on line and those that need a program file.
    const ChosenDoorRoutes routes = RouteChosenDoors(*s.connection, *doors);
    if (routes.offline.empty() && routes.onLine.empty()) {
        s.err << "No doors to program.\n";
        // Nothing to program still counts as success; only the message goes to the error stream.
        return true;
    }
    const ChosenDoorsResult run = GenerateChosenDoors(*s.connection, s.ui, routes);
    for (const std::int32_t door : run.programmedOnLine)
        s.out << "Programmed door " << door << "\n";
    for (const auto& file : run.files.filesWritten) s.out << file.string() << "\n";
    // Every on-line door must appear in programmedOnLine. With 3 on-line doors and 2 programmed,
    // the command fails even if every file was written.
    const bool programmed = run.programmedOnLine.size() == routes.onLine.size();
    // With no offline doors, no files were expected, so the on-line result decides.
    if (routes.offline.empty()) return programmed;
    // Offline doors that produced no file fail the command.
    if (run.files.filesWritten.empty()) return false;
    // The transfer tool is skipped when --no-transfer is given or the files are for QUIP;
    // otherwise StartFerry's result decides.
    const bool handedOver = o.noTransfer || run.files.quip ||
                            StartFerry(*s.facility, s.ui, {run.files.folder, std::nullopt, "m", false});
    return handedOver && programmed;
}

bool Transfer(Session& s) {
    // Runs the same transfer on the facility's export folder, without generating anything first.
    return StartFerry(*s.facility, s.ui, {s.facility->ExportPath(), std::nullopt, "m", false});
}

}  // namespace

void AddGenerateCommands(CLI::App& app, CliContext& context) {
    // Shared with the callback, so the values that CLI11 writes during parsing are still there
    // when generate runs.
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
