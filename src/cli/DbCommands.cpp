/*
 * Adds the db command group: create makes a facility database file under the root after a session
 * check, and schema prints the schema of an existing one. Both subcommands share one DbOptions,
 * and exactly one of them runs.
 */
#include "base/FieldValidator.h"
#include "cli/Commands.h"
#include "cli/Session.h"
#include "platform/Clock.h"
#include "store/Schema.h"
#include "store/StoreFile.h"

namespace tessera::cli {
namespace {

struct DbOptions {
    std::string name;
    // The facility number a create uses when --number is not given.
    int number = 1;
};

bool CheckName(const std::string& name, CliContext& context) {
    std::string problem;
    // On a bad name the validator's reason is printed and the exit code set, so neither subcommand
    // touches a file.
    if (IsValidFileName(name, problem)) return true;
    context.Err() << problem << "\n";
    context.exitCode = kExitFailed;
    return false;
}

void CreateDatabase(CliContext& context, const DbOptions& options) {
    if (!CheckName(options.name, context)) return;
    // A facility database is a new facility: a manager's work.
    if (!BeginSession(context, Command::NewFacility)) return;
    const RootPaths paths = context.Paths();
    SystemClock clock;
    const auto file = paths.FacilityDatabase(options.name);
    // A false result covers both an existing file and a failed creation; the path is printed
    // either way.
    if (!CreateFacilityDatabase(file, options.name, options.number, clock)) {
        context.Err() << "Database Already Exists or Could Not Be Created: " << file.string()
                      << "\n";
        context.exitCode = kExitFailed;
        return;
    }
    context.Out() << file.string() << "\n";
}

void PrintSchema(CliContext& context, const DbOptions& options) {
    if (!CheckName(options.name, context)) return;
    const auto file = context.Paths().FacilityDatabase(options.name);
    // Schema opens the file without any session check.
    auto db = OpenStoreFile(file);
    context.Out() << SchemaDump(*db);
}

}  // namespace

void AddDbCommands(CLI::App& app, CliContext& context) {
    CLI::App* db = app.add_subcommand("db", "Facility database tools");
    db->require_subcommand(1);
    // One options object serves both subcommands; it can be shared because exactly one of them
    // runs.
    auto options = std::make_shared<DbOptions>();

    CLI::App* create = db->add_subcommand("create", "Create <root>/NAME.mdb with its seed rows");
    create->add_option("NAME", options->name, "Facility name")->required();
    create->add_option("--number", options->number, "Facility number (default 1)");
    create->callback([&context, options] { CreateDatabase(context, *options); });

    CLI::App* schema = db->add_subcommand("schema", "Print the schema of <root>/NAME.mdb");
    schema->add_option("NAME", options->name, "Facility name")->required();
    schema->callback([&context, options] { PrintSchema(context, *options); });
}

}  // namespace tessera::cli
