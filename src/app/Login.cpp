/*
 * Checks a typed name and password against the account store and its two groups, and decides the
 * operator's rights. Each refusal is shown through the Ui before returning. IsAllowed and
 * CheckAllowed then gate commands on the rights that SignInOperator set.
 */
#include "app/Login.h"

#include "app/Operators.h"
#include "base/Texts.h"
#include "platform/TextUtil.h"
#include "store/AccountStore.h"
#include "store/Schema.h"

namespace tessera {
namespace {

// A SignIn with no operator, rights 0 and firstRun false, for the early refusals.
SignIn Result(SignInResult result) {
    SignIn signIn;
    signIn.result = result;
    return signIn;
}

}  // namespace

bool AccountStorePresent(const clsFacility& facility, Ui& ui) {
    if (std::filesystem::exists(facility.Paths().AccountStore())) return true;
    ui.Message(Text(0, "System Database is missing. Application cannot continue"),
               Text(0, "Required File Missing"), Icon::Critical);
    return false;
}

SignIn SignInOperator(const clsFacility& facility, const std::string& typedName,
                      const std::string& typedPassword, Ui& ui) {
    const RootPaths& paths = facility.Paths();
    // As the login window leaves its fields, whichever face typed them.
    const std::string name(Trim(typedName));
    const std::string password(Trim(typedPassword));
    // The account store is checked before the name, so a missing store ends the program even when
    // the fields are empty.
    if (!AccountStorePresent(facility, ui)) return Result(SignInResult::EndProgram);
    if (name.empty()) {
        ui.Message(Text(0, "Enter Username"), Text(0, "Login failed"));
        return Result(SignInResult::Refused);
    }
    // Only the upper length bound applies here, so an empty password goes on to Authenticate.
    if (!CheckPasswordLength(ui, password, Text(0, "Login failed"))) {
        return Result(SignInResult::Refused);
    }
    SignIn signIn;
    if (!std::filesystem::exists(paths.MasterFacilityFile())) {
        // This runs before authentication, so firstRun is true after any attempt in which the file
        // was created, even a refused one.
        signIn.firstRun = CreateMasterFacilityFile(paths.MasterFacilityFile(), facility.GetClock());
    }
    const AccountStore store(paths.AccountStore());
    if (!store.Authenticate(name, password)) {
        ui.Message(
            Text(
                0,
                "Login Failed! Either the Operator does not exist in the system, or the password is wrong."),
            Text(0, "Login Error"), Icon::Critical);
        signIn.result = SignInResult::Refused;  // keeps firstRun for the next attempt
        return signIn;
    }
    // A manager gets rights 1 only when not also in the operators group. Someone in both groups
    // signs in with rights 0. Someone in neither group is refused.
    if (!store.IsMember(name, kOperatorsGroup) && store.IsMember(name, kManagersGroup)) {
        signIn.signedIn.RightsLevel = 1;
    } else if (!store.IsMember(name, kOperatorsGroup)) {
        ui.Message(Text(72504, "Not a valid User"), Text(72505, "No User Account"));
        signIn.result = SignInResult::Refused;
        return signIn;
    }
    signIn.signedIn.Name = name;
    // This compares the trimmed password, so the default with blanks around it still forces a
    // change.
    signIn.result = password == facility.DefaultOperatorPassword ? SignInResult::MustChangePassword
                                                                 : SignInResult::SignedIn;
    return signIn;
}

// Managers may run every command. Other operators may run only these five.
bool IsAllowed(const SignedInOperator& signedIn, Command command) {
    if (signedIn.IsManager()) return true;
    switch (command) {
        case Command::GenerateProgramFiles:
        case Command::TransferTool:
        case Command::Audits:
        case Command::Reports:
        case Command::OpenFacility:
            return true;
        default:
            return false;
    }
}

bool CheckAllowed(const SignedInOperator& signedIn, Command command, Ui& ui) {
    if (IsAllowed(signedIn, command)) return true;
    ui.Message(Text(0, "Only a manager may do this."), Text(0, "Not Allowed"), Icon::Exclamation);
    return false;
}

}  // namespace tessera
