// tessera: the command-line face of Corvane Tessera.

#include <CLI/CLI.hpp>
#include <iostream>

#include "base/Version.h"
#include "cli/CliContext.h"
#include "cli/Commands.h"
#include "cli/Completion.h"
#include "cli/StopRequested.h"
#include "cli/Suggest.h"
#include "platform/StopSignals.h"

using namespace tessera::cli;

namespace {

void AddGlobalOptions(CLI::App& app, CliContext& context) {
    app.add_option("--root", context.root,
                   "Installation folder (else $CORVANE_TESSERA_ROOT, else ~/CorvaneTessera)")
        ->type_name("DIR");
    auto* yes = app.add_flag("--yes", context.yes, "Answer every question with Yes (or OK)");
    app.add_flag("--no", context.no, "Answer every question with No (or Cancel)")->excludes(yes);
    app.add_option("--answer", context.answers, "Text for the next input prompt (repeatable)");
    app.add_option("--operator", context.operatorName,
                   "Operator who signs in (else $TESSERA_OPERATOR)");
    app.add_option("--facility", context.facilityName,
                   "The facility to work on (default: the last opened)");
    app.add_flag("--backup", context.backup,
                 "Also copy the stored facility to the backup folder when closing");
    // --yes and --no answer the command's own questions, never these.
    app.add_flag("--recover,!--no-recover", context.recover,
                 "Open a working copy left by a run that did not end (the default), or "
                 "discard it and open the stored facility");
    app.add_flag("--purge-audits", context.purgeAudits,
                 "Purge the audits beyond Max Audits when the facility opens");
    app.add_flag("--compact", context.compact,
                 "Compact the facility when it opens, if it is fragmented");
}

// Help and version are answers, not errors; every other parse error is wrong usage.
int UsageExit(CLI::App& app, const CLI::ParseError& error) {
    const int shown = app.exit(error);
    return shown == static_cast<int>(CLI::ExitCodes::Success) ? kExitOk : kExitUsage;
}

int Run(CLI::App& app, CliContext& context, int argc, char** argv) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const std::string unknown = UnknownCommand(app, {argv + 1, argv + argc});
        if (unknown.empty() || error.get_exit_code() == 0) return UsageExit(app, error);
        std::cerr << unknown << "\n";
        return kExitUsage;
    } catch (const UnansweredQuestion& question) {
        std::cerr << question.what() << "\n"
                  << "This question needs an answer: run on a terminal or pass --yes or --no.\n";
        return kExitUnanswered;
    } catch (const StopRequested&) {
        // Reported below with the signal.
    } catch (const std::exception& error) {
        std::cerr << "tessera: " << error.what() << "\n";
        return kExitFailed;
    }
    return context.exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    tessera::CatchStopSignals();
    CLI::App app("Corvane Tessera: access control for one site", "tessera");
    app.set_version_flag("--version", std::string("Corvane Tessera ") + tessera::kProgramVersion);
    app.fallthrough();
    app.require_subcommand(1);

    CliContext context;
    AddGlobalOptions(app, context);
    AddAllCommands(app, context);
    AddCompletionOption(app);

    const int status = Run(app, context, argc, argv);
    if (const int signal = tessera::StopSignal(); signal != 0) {
        std::cerr << "tessera: stopped by signal " << signal << "\n";
        return 128 + signal;
    }
    return status;
}
