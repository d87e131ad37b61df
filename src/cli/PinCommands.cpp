// pin duplicates: the main window's check for PINs that conflict.

#include <iostream>

#include "cli/Commands.h"
#include "cli/Session.h"
#include "model/PinRules.h"

namespace tessera::cli {
namespace {

bool ListDuplicates(Session& session) {
    std::vector<PinConflict> conflicts;
    if (const Status status = FindPinConflicts(*session.connection, conflicts);
        status != kSuccess) {
        std::cerr << "tessera: " << ErrorText(status) << "\n";
        return false;
    }
    for (const PinConflict& conflict : conflicts) {
        std::cout << DescribePin(conflict.first) << "\t" << DescribePin(conflict.second) << "\n";
    }
    return true;
}

}  // namespace

void AddPinCommands(CLI::App& app, CliContext& context) {
    CLI::App* group = app.add_subcommand("pin", "PIN checks");
    group->require_subcommand(1);
    group->add_subcommand("duplicates", "List every pair of PINs that conflict")
        ->callback([&context] { WithOpenFacility(context, Command::People, ListDuplicates); });
}

}  // namespace tessera::cli
