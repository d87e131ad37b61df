#pragma once
// clsExportedUserEntry: which user stands at which position of a door file, kept so that the
// slot numbers of the lock's audit trail can be turned back into names.

#include <string>

#include "store/DBConnection.h"

namespace tessera {

// The one-character code of a function in the user list: T toggle, L freeze, A delete with
// audit alarm, a space for the others.
char ExportedFunctionCode(std::int32_t CredFunction);

class clsExportedUserEntry {
public:
    std::string DoorFileName;
    OleDate DateStamp() const { return dateStamp_; }
    // The seconds are dropped: the lock reports the minute of programming.
    void SetDateStamp(OleDate stamp);
    void AddUser(const std::string& UserName, char CredentialFunction);
    const std::string& UserString() const { return users_; }
    // Replaces a list of the same door file and stamp.
    Status Save(clsDBConnection& connection) const;
    Status DeleteOlderEntries(clsDBConnection& connection) const;

private:
    OleDate dateStamp_ = 0;
    std::string users_;
};

}  // namespace tessera
