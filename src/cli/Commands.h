#pragma once
// The command groups of the tessera program. Each group lives in its own source file and
// registers itself there, so adding a group touches no other file:
//
//     namespace { const bool registered = CommandGroups::Register(40, AddDoorCommands); }

#include <CLI/CLI.hpp>

#include "cli/CliContext.h"

namespace tessera::cli {

class CommandGroups {
public:
    using Add = void (*)(CLI::App& app, CliContext& context);
    // Groups are added in ascending order, which is their order in the help. Returns true.
    static bool Register(int order, Add add);
    static void AddAll(CLI::App& app, CliContext& context);
};

}  // namespace tessera::cli
