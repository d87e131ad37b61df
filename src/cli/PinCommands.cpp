// pin duplicates: the main window's check for PINs that conflict.

#include "cli/Commands.h"
#include "cli/Output.h"
#include "cli/Session.h"
#include "model/PinRules.h"

namespace tessera::cli {
namespace {

// FindPinConflicts fills one pair per conflict, and each pair becomes one row with both sides
// described by DescribePin. With no conflicts, Print writes "none", nothing with --no-header, or
// JSON.
bool ListDuplicates(Session& session, const OutputOptions& output) {
    std::vector<PinConflict> conflicts;
    if (const Status status = FindPinConflicts(*session.connection, conflicts);
        status != kSuccess) {
        session.err << "tessera: " << ErrorText(status) << "\n";
        return false;
    }
    Table table({"PIN", "Conflicts with"});
    for (const PinConflict& conflict : conflicts)
        table.Add({DescribePin(conflict.first), DescribePin(conflict.second)});
    table.Print(session.out, output);
    return true;
}

}  // namespace

void AddPinCommands(CLI::App& app, CliContext& context) {
    CLI::App* group = app.add_subcommand("pin", "PIN checks");
    group->require_subcommand(1);
    CLI::App* duplicates =
        group->add_subcommand("duplicates", "List every pair of PINs that conflict, or none");
    const auto output = AddOutputOptions(*duplicates, true);
    duplicates->callback([&context, output] {
        // Needs the same rights as the person commands.
        WithOpenFacility(context, Command::People,
                         [output](Session& s) { return ListDuplicates(s, *output); });
    });
}

}  // namespace tessera::cli
