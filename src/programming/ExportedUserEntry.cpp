#include "programming/ExportedUserEntry.h"

#include "catalog/FunctionTypes.h"
#include "platform/TextUtil.h"
#include "store/ExportedUserStore.h"

namespace tessera {

char ExportedFunctionCode(std::int32_t CredFunction) {
    switch (CredFunction) {
        case kFnToggle:
            return 'T';
        case kFnFreeze:
            return 'L';
        case kFnDeleteWithAudit:
            return 'A';
        default:
            return ' ';
    }
}

void clsExportedUserEntry::SetDateStamp(OleDate stamp) {
    CivilDateTime civil = FromOleDate(stamp);
    civil.second = 0;
    dateStamp_ = ToOleDate(civil);
}

void clsExportedUserEntry::AddUser(const std::string& UserName, char CredentialFunction) {
    users_ += CredentialFunction;
    users_ += ';';
    // Stored text stays UTF-8: broken bytes of an old name become "?", as in the door file.
    for (const char c : RepairUtf8(UserName)) {
        if (c != ';') users_ += c;
    }
    users_ += ';';
}

Status clsExportedUserEntry::Save(clsDBConnection& connection) const {
    // Stamps carry no seconds: an earlier run of the same minute leaves a list of the same
    // stamp, which would resolve the trail of the door file this run replaces.
    const Status cleared =
        ExportedUserStore(connection).DeleteExportedUserEntriesOfMinute(DoorFileName, dateStamp_);
    if (cleared != kSuccess) return cleared;
    return ExportedUserStore(connection).SaveExportedUserEntry(DoorFileName, dateStamp_, users_);
}

Status clsExportedUserEntry::DeleteOlderEntries(clsDBConnection& connection) const {
    return ExportedUserStore(connection).DeleteExportedUserEntriesOlder(DoorFileName, dateStamp_);
}

}  // namespace tessera
