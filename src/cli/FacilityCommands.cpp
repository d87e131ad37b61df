/*
 * Registers the "facility" command group and carries out each of its subcommands. Each handler
 * begins a session for its Command through BeginSession and stops at once when that yields
 * nothing; it then works through the session's file store or facility and reports on the context's
 * output and error streams. Commands that need an open facility go through WithOpenFacility with a
 * lambda that returns whether the work succeeded. Failures set context.exitCode to kExitFailed.
 * Parsed arguments land in shared objects that the callbacks copy, so they outlive
 * AddFacilityCommands until the chosen callback runs.
 */
#include "app/FacilityInfo.h"
#include "base/Texts.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "cli/Session.h"
#include "store/FacilityRow.h"

namespace tessera::cli {
namespace {

// Holds the parsed arguments: create, rename and delete all bind name, and restore binds file.
// require_subcommand(1) lets only one subcommand run per call, so they never compete for a field.
struct FacilityOptions {
    std::string name;
    std::string file;
};

// Lets a void handler fail and return in one statement: "return Fail(context);".
void Fail(CliContext& context) { context.exitCode = kExitFailed; }

// Begins the session with OpenFacility rights and prints one row per facility that the file store
// offers to choose, as number and name.
void List(CliContext& context, const OutputOptions& output) {
    auto session = BeginSession(context, Command::OpenFacility);
    if (!session) return;
    Table table({"Number", "Name"});
    for (const auto& entry : session->files->FacilitiesToChoose())
        table.Add({std::to_string(entry.number), entry.name});
    table.Print(context.Out(), output);
}

void Create(CliContext& context, const std::string& name) {
    auto session = BeginSession(context, Command::NewFacility);
    if (!session) return;
    // Name and number are read back from session->facility after CreateFacility, so the message
    // shows what the store recorded, not the argument as typed.
    if (!session->files->CreateFacility(name)) return Fail(context);
    context.Out() << "Created facility " << session->facility->FacilityName << " (number "
                  << session->facility->FaciltyNumber << ")\n";
    CloseFacility(*session, context);
}

void Restore(CliContext& context, const std::string& file) {
    auto session = BeginSession(context, Command::RestoreFacility);
    if (!session) return;
    // The path is made absolute first, so a relative FILE is resolved against the current working
    // directory.
    if (!session->files->RestoreBackup(std::filesystem::absolute(file))) return Fail(context);
    context.Out() << "Restored facility " << session->facility->FacilityName << "\n";
    CloseFacility(*session, context);
}

// Closes the facility with a copy in the backup folder, and says where the copy went.
void Backup(CliContext& context) {
    // Set before BeginSession, so the session begun for BackupFacility already carries the request
    // for a copy.
    context.backup = true;
    auto session = BeginSession(context, Command::BackupFacility);
    if (!session || !OpenFacility(*session, context)) return;
    // Success is judged by LastBackup changing across CloseFacility. If the timestamp is unchanged
    // afterwards, no copy was made and the command fails.
    const OleDate before = session->facility->LastBackup;
    CloseFacility(*session, context);
    const clsFacility& facility = *session->facility;
    if (facility.LastBackup == before) {
        context.Err() << "No backup copy was made.\n";
        context.exitCode = kExitFailed;
        return;
    }
    // The copy's path is derived from the facility after closing, using the updated LastBackup.
    context.Out() << "Backup copy: " << BackupCopyFile(facility).string() << "\n";
}

void Delete(CliContext& context, const std::string& name) {
    auto session = BeginSession(context, Command::DeleteFacility);
    if (!session) return;
    // Looked up before DeleteFacility, because the printed name comes from the registered entry
    // rather than from the argument.
    const auto registered = session->files->Registered(name);
    if (!session->files->DeleteFacility(name)) return Fail(context);
    context.Out() << "Deleted facility " << registered->name << "\n";
}

// The conversion deletes every Tarnex key and its rights: here it is the command's own
// question, answered by --yes or at the terminal.
bool ConvertTarnex(Session& session, bool quip) {
    // Refused up front, since a facility without Tarnex locks has nothing to convert.
    if (!session.facility->UseTarnex) {
        session.err << Text(0, "This facility does not use Tarnex locks.") << "\n";
        return false;
    }
    // Both answers are registered before SaveFacilitySettings, which does the conversion. The QUIP
    // question gets the --quip flag's value instead of a prompt.
    session.ui.LetCommandAnswer(Text(0, "Corvane Electronic Programmable Deadbolt Conversion"));
    session.ui.AnswerOwnQuestion(Text(0, "Are you using a QUIP Programmer?"), quip);
    if (SaveFacilitySettings(*session.facility, *session.connection, session.ui) != kSuccess)
        return false;
    // A kSuccess result alone is not taken as proof: UseTarnex must also have been cleared by the
    // save.
    if (session.facility->UseTarnex) {
        session.err << Text(0, "The Tarnex locks were not converted.") << "\n";
        return false;
    }
    return TellChange(session,
                      "Converted the Tarnex locks to Corvane Electronic Programmable "
                      "Deadbolt locks; their Tarnex keys are deleted");
}

// The information lines, each "Label: value": the window's box shows the working copy's path
// alone, which on a terminal would say nothing. JSON keeps the key scripts already read.
void Info(Session& session, const OutputOptions& output) {
    // Every line is "Label: value" except the working copy's path, which is recognised only by
    // being equal to DBName().
    const auto lines = FacilityInfoLines(*session.facility, *session.connection);
    const std::string workingCopy = session.connection->DBName();
    if (!output.json) {
        for (const auto& line : lines)
            session.out << (line == workingCopy ? Text(0, "Working Copy: ") + line : line) << "\n";
        return;
    }
    Record record;
    for (const auto& line : lines) {
        // The split is at the first ": ", so "Facility Name: Main" gives the key "Facility Name"
        // and the value "Main".
        const auto colon = line.find(": ");
        // The path line is matched before splitting because it has no label of its own; JSON gives
        // it the key "Database".
        if (line == workingCopy)
            record.Add("Database", line);
        else
            record.Add(line.substr(0, colon), line.substr(colon + 2));
    }
    record.Print(session.out, output);
}

}  // namespace

// Every callback captures context by reference, so context must outlive parsing and the callback's
// run.
void AddFacilityCommands(CLI::App& app, CliContext& context) {
    CLI::App* group = app.add_subcommand(
        "facility", "Facilities: create, settings, back up, restore, rename, delete");
    // Exactly one of the facility subcommands must be given.
    group->require_subcommand(1);
    auto options = std::make_shared<FacilityOptions>();

    CLI::App* list = group->add_subcommand("list", "List the facilities of this installation");
    const auto listOutput = AddOutputOptions(*list, true);
    list->callback([&context, listOutput] { List(context, *listOutput); });

    CLI::App* create = group->add_subcommand("create", "Create a facility");
    create->add_option("NAME", options->name, "Facility name")->required();
    create->callback([&context, options] { Create(context, options->name); });

    CLI::App* info = group->add_subcommand("info", "Show the facility information");
    const auto infoOutput = AddOutputOptions(*info, false);
    info->callback([&context, infoOutput] {
        // info needs only OpenFacility rights, and its lambda always reports success.
        WithOpenFacility(context, Command::OpenFacility, [infoOutput](Session& session) {
            Info(session, *infoOutput);
            return true;
        });
    });

    CLI::App* rename = group->add_subcommand("rename", "Rename the facility");
    rename->add_option("NEW", options->name, "New name")->required();
    rename->callback([&context, options] {
        WithOpenFacility(context, Command::RenameFacility, [&](Session& session) {
            return session.files->RenameFacility(options->name);
        });
    });

    CLI::App* remove = group->add_subcommand("delete", "Delete a facility and its stored file");
    remove->add_option("NAME", options->name, "Facility name")->required();
    remove->callback([&context, options] { Delete(context, options->name); });

    CLI::App* restore =
        group->add_subcommand("restore", "Restore a facility from a stored file kept elsewhere");
    restore->add_option("FILE", options->file, "The .lld file")->required();
    restore->callback([&context, options] { Restore(context, options->file); });

    // compact is guarded by the Settings command's rights, not by a command of its own.
    group->add_subcommand("compact", "Compact the facility database")->callback([&context] {
        WithOpenFacility(context, Command::Settings,
                         [](Session& session) { return session.files->Compact(); });
    });

    CLI::App* convert = group->add_subcommand(
        "convert-tarnex",
        "Convert the Tarnex locks to Corvane Electronic Programmable Deadbolt locks, deleting "
        "every Tarnex key and its rights");
    // The flag writes into the shared bool during parsing, and the callback reads it only when it
    // runs.
    auto quip = std::make_shared<bool>(false);
    convert->add_flag("--quip", *quip, "A QUIP programmer programs the converted locks");
    convert->callback([&context, quip] {
        WithOpenFacility(context, Command::Settings,
                         [quip](Session& session) { return ConvertTarnex(session, *quip); });
    });

    group->add_subcommand("backup", "Close the facility with a copy in the backup folder")
        ->callback([&context] { Backup(context); });
}

}  // namespace tessera::cli
