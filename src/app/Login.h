#pragma once
// Signing in: who the operator is and what they may do.

#include <string>

#include "base/Facility.h"
#include "platform/Ui.h"

namespace tessera {

struct SignedInOperator {
    std::string Name;
    int RightsLevel = 0;  // 1 for a manager
    bool IsManager() const { return RightsLevel == 1; }
};

enum class SignInResult {
    SignedIn,
    // The account still has the default password: it must be changed before going on.
    MustChangePassword,
    Refused,     // told why; the person may try again
    EndProgram,  // the account store is missing
};

struct SignIn {
    SignInResult result = SignInResult::Refused;
    SignedInOperator signedIn;
    bool firstRun = false;  // the master facility file had to be created
};

// False, after telling the person, when the account store is missing: the program ends.
bool AccountStorePresent(const clsFacility& facility, Ui& ui);

// Checks name and password, without the blanks around them, against the account store and the
// groups; creates a missing master facility file on the way.
SignIn SignInOperator(const clsFacility& facility, const std::string& name,
                      const std::string& password, Ui& ui);

// Commands that operators without manager rights may not run.
enum class Command {
    People,
    Doors,
    AccessRights,
    Almanac,
    NewFacility,
    RenameFacility,
    RestoreFacility,
    DeleteFacility,
    ImportUsers,
    Settings,
    StockLists,
    MagCardTemplate,
    Monitoring,
    Operators,
    GenerateProgramFiles,
    TransferTool,
    Audits,
    Reports,
    OpenFacility,
    BackupFacility,
};

bool IsAllowed(const SignedInOperator& signedIn, Command command);
// Shows why and returns false when the operator may not run the command.
bool CheckAllowed(const SignedInOperator& signedIn, Command command, Ui& ui);

}  // namespace tessera
