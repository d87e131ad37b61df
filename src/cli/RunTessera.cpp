/*
 * Builds the whole tessera command line with CLI11 and runs it once. RunTessera creates the app
 * and a CliContext that points at the caller's streams. It registers the global options, every
 * command and shell completion, then calls RunCommandLine, which parses and so fires the chosen
 * command's callback. Parse errors, unanswered questions and other exceptions each map to their
 * own exit status; otherwise the status is whatever the command left in context.exitCode. A stop
 * signal seen after the run overrides all of these.
 */
#include "cli/RunTessera.h"

#include <CLI/CLI.hpp>

#include "base/Version.h"
#include "cli/CliContext.h"
#include "cli/Commands.h"
#include "cli/Completion.h"
#include "cli/StopRequested.h"
#include "cli/Suggest.h"
#include "platform/StopSignals.h"

namespace tessera::cli {
namespace {

void AddGlobalOptions(CLI::App& app, CliContext& context) {
    // Global options bind straight into context, where the commands read them after the parse.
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
int UsageExit(CLI::App& app, const CLI::ParseError& error, const CliContext& context) {
    // app.exit prints the help, version or error text and returns CLI11's code. Only Success, as
    // for --help and --version, counts as a normal end.
    const int shown = app.exit(error, context.Out(), context.Err());
    return shown == static_cast<int>(CLI::ExitCodes::Success) ? kExitOk : kExitUsage;
}

int RunCommandLine(CLI::App& app, CliContext& context, const std::vector<std::string>& args) {
    try {
        // CLI11 takes the arguments last first.
        app.parse(std::vector<std::string>(args.rbegin(), args.rend()));
    } catch (const CLI::ParseError& error) {
        // An unrecognised command word gets its own message. Help and version requests, whose exit
        // code is 0, still go to UsageExit.
        const std::string unknown = UnknownCommand(app, args);
        if (unknown.empty() || error.get_exit_code() == 0) return UsageExit(app, error, context);
        context.Err() << unknown << "\n";
        return kExitUsage;
    } catch (const UnansweredQuestion& question) {
        context.Err() << question.what() << "\n"
                      << "This question needs an answer: run on a terminal or pass --yes or "
                         "--no.\n";
        return kExitUnanswered;
    } catch (const StopRequested&) {
        // Reported below with the signal.
    } catch (const std::exception& error) {
        // Any other exception ends the run as failed, with its text prefixed by the program name.
        context.Err() << "tessera: " << error.what() << "\n";
        return kExitFailed;
    }
    // Commands report failure through context.exitCode rather than by throwing.
    return context.exitCode;
}

}  // namespace

int RunTessera(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App app("Corvane Tessera: access control for one site", "tessera");
    app.set_version_flag("--version", std::string("Corvane Tessera ") + tessera::kProgramVersion);
    // fallthrough lets global options follow a subcommand name, e.g. tessera grant ... --yes.
    app.fallthrough();
    app.require_subcommand(1);

    CliContext context;
    context.out = &out;
    context.err = &err;
    AddGlobalOptions(app, context);
    AddAllCommands(app, context);
    AddCompletionOption(app, out);

    const int status = RunCommandLine(app, context, args);
    // Checked even after a successful run, so a stop during the command wins; for example, signal
    // 2 exits with 130.
    if (const int signal = tessera::StopSignal(); signal != 0) {
        err << "tessera: stopped by signal " << signal << "\n";
        return 128 + signal;
    }
    return status;
}

}  // namespace tessera::cli
