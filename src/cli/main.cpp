// tessera: the command-line face of Corvane Tessera.

#include <CLI/CLI.hpp>
#include <iostream>

#include "base/Version.h"
#include "cli/CliContext.h"
#include "cli/Commands.h"

using namespace tessera::cli;

int main(int argc, char** argv) {
    CLI::App app("Corvane Tessera: access control for one site", "tessera");
    app.set_version_flag("--version", std::string("Corvane Tessera ") + tessera::kProgramVersion);
    app.fallthrough();
    app.require_subcommand(1);

    CliContext context;
    app.add_option("--root", context.root,
                   "Installation folder (else $CORVANE_TESSERA_ROOT, else ~/CorvaneTessera)");
    auto* yes = app.add_flag("--yes", context.yes, "Answer every question with Yes (or OK)");
    app.add_flag("--no", context.no, "Answer every question with No (or Cancel)")->excludes(yes);
    app.add_option("--answer", context.answers, "Text for the next input prompt (repeatable)");
    app.add_option("--operator", context.operatorName,
                   "Operator who signs in (else $TESSERA_OPERATOR)");

    AddAllCommands(app, context);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    } catch (const UnansweredQuestion& question) {
        std::cerr << question.what() << "\n"
                  << "This question needs an answer: run on a terminal or pass --yes or --no.\n";
        return kExitUnanswered;
    } catch (const std::exception& error) {
        std::cerr << "tessera: " << error.what() << "\n";
        return kExitFailed;
    }
    return context.exitCode;
}
