#pragma once
// What a command that works as a signed-in operator needs: start-up, sign-in, rights, and
// the facility opened from its stored file and stored again however the command ends.

#include <memory>

#include "app/FacilitySession.h"
#include "app/Login.h"
#include "base/Facility.h"
#include "cli/CliContext.h"
#include "platform/Clock.h"
#include "platform/StopSignals.h"
#include "platform/Ui.h"
#include "store/DBConnection.h"

namespace tessera::cli {

struct Session {
    explicit Session(const CliContext& context)
        : out(context.Out()), err(context.Err()), ui(context.MakeUi()) {}

    std::ostream& out;
    std::ostream& err;
    TerminalUi ui;
    SystemClock clock;
    std::unique_ptr<clsFacility> facility;
    SignedInOperator signedIn;
    // Declared after what it uses, so it goes first and can still store the facility.
    std::unique_ptr<FacilitySession> owner;
    clsDBConnection* connection = nullptr;  // the owner's
    FacilityFiles* files = nullptr;         // the owner's
};

// The options that answer an open's questions, for the facility files of a command.
void AnswerOpenQuestionsAhead(FacilityFiles& files, const CliContext& context);

// The start-up steps for a command that needs no sign-in; nullptr (exit code set) when the
// settings cannot be read.
std::unique_ptr<clsFacility> StartUpForCommand(CliContext& context, const Clock& clock, Ui& ui);

// Starts up and signs in for the command. With allowDefaultPassword the installed password
// may still be in use (for changing it). nullptr when refused; context.exitCode is set.
std::unique_ptr<Session> BeginSession(CliContext& context, Command command,
                                      bool allowDefaultPassword = false);

// Opens --facility or the last opened facility. False (exit code set) when none opens.
bool OpenFacility(Session& session, CliContext& context);
// Closes the open facility: encrypted, and copied to the backup folder with --backup.
void CloseFacility(Session& session, CliContext& context);

// Signs in, opens the facility, runs work(session) (false = failed) and closes the facility
// again whatever the work reported; when the work throws, the session's owner stores it.
template <typename Work>
void WithOpenFacility(CliContext& context, Command command, Work work) {
    auto session = BeginSession(context, command);
    if (!session || !OpenFacility(*session, context)) return;
    if (StopSignal() == 0 && !work(*session)) context.exitCode = kExitFailed;
    CloseFacility(*session, context);
}

// Prints what a change did and how many doors now need programming, on one line; true.
bool TellChange(Session& session, const std::string& done);

// A secret from the environment variable or a prompt without echo.
std::optional<std::string> ReadPassword(Session& session, const char* variable,
                                        const std::string& prompt);

struct NewSecret {
    std::string typed;
    std::string retyped;  // the same as typed when it came from the variable
};
// A new secret from the environment variable, or typed and retyped without echo; nullopt when
// nothing was typed.
std::optional<NewSecret> ReadNewSecret(Session& session, const char* variable,
                                       const std::string& prompt, const std::string& retypePrompt);

}  // namespace tessera::cli
