#include "cli/Commands.h"

#include <map>

namespace tessera::cli {
namespace {

std::multimap<int, CommandGroups::Add>& Groups() {
    static std::multimap<int, CommandGroups::Add> groups;
    return groups;
}

}  // namespace

bool CommandGroups::Register(int order, Add add) {
    Groups().emplace(order, add);
    return true;
}

void CommandGroups::AddAll(CLI::App& app, CliContext& context) {
    for (const auto& [order, add] : Groups()) add(app, context);
}

}  // namespace tessera::cli
