/*
 * Lists, adds, deletes and re-passwords the operators and managers who may sign in. Every command
 * opens a session through BeginSession and works on a fresh AccountStore over the facility's
 * account-store path. Changing your own password (password without NAME) needs only the rights to
 * open the facility; the others need operator rights. A refused or failed step sets
 * context.exitCode to kExitFailed. add, delete and password share one OperatorOptions; the group
 * requires exactly one subcommand, so only one callback reads it.
 */
#include "app/Operators.h"
#include "base/Texts.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "cli/Session.h"
#include "store/AccountStore.h"

namespace tessera::cli {
namespace {

struct OperatorOptions {
    std::string name;
    bool manager = false;
    bool operatorRights = false;
};

// A new store on each call; each command keeps it as a local for its one action.
AccountStore Store(const Session& session) {
    return AccountStore(session.facility->Paths().AccountStore());
}

// Managers come first, then operators, one row per group membership, so a name that is in both
// groups is listed twice.
void List(CliContext& context, const OutputOptions& output) {
    auto session = BeginSession(context, Command::Operators);
    if (!session) return;
    const AccountStore store = Store(*session);
    Table table({"Role", "Name"});
    for (const auto& name : store.Members(kManagersGroup)) table.Add({"manager", name});
    for (const auto& name : store.Members(kOperatorsGroup)) table.Add({"operator", name});
    table.Print(context.Out(), output);
}

// The new password twice: from TESSERA_NEW_PASSWORD, or typed and retyped.
std::optional<OperatorEntry> NewPassword(Session& session, const std::string& name) {
    // Both copies go into the OperatorEntry as they were given; they are not compared here.
    const auto secret = ReadNewSecret(session, "TESSERA_NEW_PASSWORD", Text(0, "New password: "),
                                      Text(0, "Retype the new password: "));
    // By the message, no secret means the variable was unset and there was no terminal to type it
    // at.
    if (!secret) {
        session.err << Text(0,
                            "No new password given: set TESSERA_NEW_PASSWORD, or run on a "
                            "terminal to type it twice.")
                    << "\n";
        return std::nullopt;
    }
    return OperatorEntry{name, secret->typed, secret->retyped};
}

void Entry(CliContext& context, OperatorEntryMode mode, const std::string& requestedName) {
    // Only password without NAME is the own-password case; add and delete always pass a name,
    // because NAME is required there.
    const bool ownPassword = mode == OperatorEntryMode::ChangePassword && requestedName.empty();
    auto session = BeginSession(context, ownPassword ? Command::OpenFacility : Command::Operators,
                                ownPassword);
    if (!session) return;
    // An empty NAME means the signed-in operator.
    const std::string name = requestedName.empty() ? session->signedIn.Name : requestedName;
    const auto entry = NewPassword(*session, name);
    AccountStore store = Store(*session);
    // A missing entry short-circuits, so ConfirmOperatorEntry is never called without a password.
    // Either failure gives kExitFailed.
    if (!entry || !ConfirmOperatorEntry(store, session->ui, mode, *entry,
                                        session->facility->DefaultOperatorPassword)) {
        context.exitCode = kExitFailed;
    }
}

void Delete(CliContext& context, const std::string& name) {
    auto session = BeginSession(context, Command::Operators);
    if (!session) return;
    AccountStore store = Store(*session);
    // Whether the name is a manager decides which delete is used. Only DeleteManager is also given
    // the signed-in name.
    const bool manager = store.IsMember(name, kManagersGroup);
    if (!store.Exists(name)) {
        context.Err() << "No operator named " << name << "\n";
        context.exitCode = kExitFailed;
        return;
    }
    const bool deleted = manager ? DeleteManager(store, session->ui, name, session->signedIn.Name)
                                 : DeleteOperator(store, session->ui, name);
    if (!deleted) context.exitCode = kExitFailed;
}

}  // namespace

void AddOperatorCommands(CLI::App& app, CliContext& context) {
    CLI::App* group = app.add_subcommand("operator", "Operators and managers who may sign in");
    group->require_subcommand(1);
    // CLI11 fills these fields during parsing. The shared_ptr keeps them alive for callbacks that
    // run after this function returns.
    auto options = std::make_shared<OperatorOptions>();

    CLI::App* list = group->add_subcommand("list", "List managers and operators");
    const auto listOutput = AddOutputOptions(*list, true);
    list->callback([&context, listOutput] { List(context, *listOutput); });

    CLI::App* add = group->add_subcommand(
        "add", "Add an operator (password from TESSERA_NEW_PASSWORD or typed twice at a prompt)");
    add->add_option("NAME", options->name, "Operator name, 4 to 20 characters")->required();
    auto* manager = add->add_flag("--manager", options->manager, "A manager, with every right");
    // --operator and --manager cannot be combined. The add mode is taken from manager alone, so
    // without --manager the entry is an operator.
    add->add_flag("--operator", options->operatorRights,
                  "An operator: programming, audits and reports only")
        ->excludes(manager);
    add->callback([&context, options] {
        Entry(context,
              options->manager ? OperatorEntryMode::AddManager : OperatorEntryMode::AddOperator,
              options->name);
    });

    CLI::App* remove = group->add_subcommand("delete", "Delete an operator or manager");
    remove->add_option("NAME", options->name, "Operator name")->required();
    remove->callback([&context, options] { Delete(context, options->name); });

    CLI::App* password =
        group->add_subcommand("password",
                              "Change a password (your own without NAME); the new one from "
                              "TESSERA_NEW_PASSWORD, or typed twice at a prompt on a terminal");
    // NAME is optional here, unlike add and delete; when it is empty, Entry changes the caller's
    // own password.
    password->add_option("NAME", options->name, "Operator whose password to change");
    password->callback(
        [&context, options] { Entry(context, OperatorEntryMode::ChangePassword, options->name); });
}

}  // namespace tessera::cli
