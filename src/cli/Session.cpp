/*
 * Turns a parsed command line into a signed-in session on a facility. BeginSession starts the
 * program, names the operator, reads the password, signs in and checks the command's right. It
 * then creates the FacilitySession whose connection and files the commands use. OpenFacility and
 * CloseFacility bracket a command's work on that session. Failures set kExitFailed in the context
 * and return null or false so the caller can stop, and the password readers prefer environment
 * variables over prompts.
 */
#include "cli/Session.h"

#include <cstdlib>

#include "app/Startup.h"
#include "store/DoorStore.h"

namespace tessera::cli {
namespace {

std::string OperatorName(const CliContext& context) {
    // The --operator option wins over the environment variable; BeginSession refuses an empty
    // result.
    if (!context.operatorName.empty()) return context.operatorName;
    const char* fromEnvironment = std::getenv("TESSERA_OPERATOR");
    return fromEnvironment ? fromEnvironment : "";
}

// Sets the failed exit code and returns null, so BeginSession can return Refuse(...) directly; an
// empty reason prints nothing.
std::unique_ptr<Session> Refuse(CliContext& context, const std::string& why = {}) {
    if (!why.empty()) context.Err() << why << "\n";
    context.exitCode = kExitFailed;
    return nullptr;
}

// "2 doors need programming now".
std::string DoorsToProgram(Session& session) {
    std::int32_t count = 0;
    if (DoorStore(*session.connection).GetDeviceToProgQty(count) != kSuccess)
        return "the doors waiting for programming cannot be counted";
    // E.g. a count of 1 gives "1 door needs programming now", and 2 gives "2 doors need
    // programming now".
    return std::to_string(count) + (count == 1 ? " door needs" : " doors need") +
           " programming now";
}

}  // namespace

std::optional<std::string> ReadPassword(Session& session, const char* variable,
                                        const std::string& prompt) {
    // A set environment variable is used as is, without prompting.
    if (const char* fromEnvironment = std::getenv(variable)) return std::string(fromEnvironment);
    return session.ui.ReadSecret(prompt);
}

std::optional<NewSecret> ReadNewSecret(Session& session, const char* variable,
                                       const std::string& prompt, const std::string& retypePrompt) {
    const bool fromEnvironment = std::getenv(variable) != nullptr;
    const auto typed = ReadPassword(session, variable, prompt);
    if (!typed) return std::nullopt;
    // A secret taken from the environment is not retyped; both fields get it, so a comparison of
    // the two passes.
    if (fromEnvironment) return NewSecret{*typed, *typed};
    const auto retyped = session.ui.ReadSecret(retypePrompt);
    if (!retyped) return std::nullopt;
    return NewSecret{*typed, *retyped};
}

bool TellChange(Session& session, const std::string& done) {
    // Always returns true, so commands can chain it after a successful save with &&.
    session.out << done << "; " << DoorsToProgram(session) << "\n";
    return true;
}

void AnswerOpenQuestionsAhead(FacilityFiles& files, const CliContext& context) {
    // Lets the facility's open-time questions about recovery, audit purging and compaction be
    // answered from the command line.
    files.AnswersAhead = {context.recover, context.purgeAudits, context.compact};
}

std::unique_ptr<clsFacility> StartUpForCommand(CliContext& context, const Clock& clock, Ui& ui) {
    auto facility = StartUp(context.Paths(), clock, ui);
    if (!facility) context.exitCode = kExitFailed;
    return facility;
}

std::unique_ptr<Session> BeginSession(CliContext& context, Command command,
                                      bool allowDefaultPassword) {
    auto session = std::make_unique<Session>(context);
    session->facility = StartUpForCommand(context, session->clock, session->ui);
    // StartUpForCommand has already set the exit code.
    if (!session->facility) return nullptr;
    const std::string name = OperatorName(context);
    if (name.empty())
        return Refuse(context, "Name the operator with --operator NAME or TESSERA_OPERATOR.");
    const auto password = ReadPassword(*session, "TESSERA_PASSWORD", "Password for " + name + ": ");
    if (!password) return Refuse(context, "No password given.");
    const SignIn signIn = SignInOperator(*session->facility, name, *password, session->ui);
    // Unless the caller allows it, an operator still on the installed password is stopped here,
    // and the message names the operator password command.
    if (signIn.result == SignInResult::MustChangePassword && !allowDefaultPassword) {
        return Refuse(context, "The installed password must be changed first: tessera --operator " +
                                   name + " operator password");
    }
    // Any other sign-in result continues.
    if (signIn.result == SignInResult::Refused || signIn.result == SignInResult::EndProgram)
        return Refuse(context);
    session->signedIn = signIn.signedIn;
    if (!CheckAllowed(session->signedIn, command, session->ui)) return Refuse(context);
    // A backup replaces the previous one: --backup on any command needs the backup right.
    if (context.backup && !CheckAllowed(session->signedIn, Command::BackupFacility, session->ui))
        return Refuse(context);
    session->facility->WriteLogEntry("Operator signed in: " + session->signedIn.Name);
    // The facility session, and with it the connection and files, exists only after every check
    // has passed.
    session->owner = std::make_unique<FacilitySession>(*session->facility, session->ui);
    session->connection = &session->owner->Connection();
    session->files = &session->owner->Files();
    session->files->ShowFileProgress = true;
    AnswerOpenQuestionsAhead(*session->files, context);
    return session;
}

bool OpenFacility(Session& session, CliContext& context) {
    const std::string name =
        context.facilityName.empty() ? session.facility->LastOpened : context.facilityName;
    if (name.empty()) {
        session.err << "Name the facility with --facility NAME (no facility was opened last).\n";
        context.exitCode = kExitFailed;
        return false;
    }
    if (!session.files->Open(name)) {
        context.exitCode = kExitFailed;
        return false;
    }
    return true;
}

void CloseFacility(Session& session, CliContext& context) {
    // Close is passed the inverse of --backup, and a failed close marks the run as failed.
    if (!session.owner->Close(!context.backup)) context.exitCode = kExitFailed;
}

}  // namespace tessera::cli
