#pragma once
// Options shared by every command, and what a command needs to run.

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/TerminalUi.h"
#include "platform/RootPaths.h"

namespace tessera::cli {

enum ExitCode : int { kExitOk = 0, kExitFailed = 1, kExitUsage = 2, kExitUnanswered = 3 };

struct CliContext {
    std::optional<std::filesystem::path> root;
    bool yes = false;
    bool no = false;
    std::vector<std::string> answers;
    std::string operatorName;  // --operator, else TESSERA_OPERATOR
    std::string facilityName;  // --facility, else the last opened
    bool backup = false;       // copy to the backup folder when closing
    // The questions of an open have answers of their own; these defaults destroy nothing.
    bool recover = true;  // open a working copy left by a run that did not end
    bool purgeAudits = false;
    bool compact = false;
    int exitCode = kExitOk;
    // Where the command writes: the program's own streams, or a test's.
    std::ostream* out = &std::cout;
    std::ostream* err = &std::cerr;

    std::ostream& Out() const { return *out; }
    std::ostream& Err() const { return *err; }

    RootPaths Paths() const { return RootPaths(ResolveRoot(root)); }
    TerminalUi MakeUi() const {
        return TerminalUi(yes  ? PresetAnswer::Yes
                          : no ? PresetAnswer::No
                               : PresetAnswer::None,
                          answers, *out, *err);
    }
};

}  // namespace tessera::cli
