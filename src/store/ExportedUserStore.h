#pragma once
// The user lists saved with each door file, which audits are resolved against.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "platform/OleDate.h"
#include "store/DBConnection.h"

namespace tessera {

struct ExportedUserCounts {
    std::int64_t doorFiles = 0;
    std::int64_t lists = 0;
};

class ExportedUserStore {
public:
    explicit ExportedUserStore(clsDBConnection& connection) : connection_(connection) {}

    [[nodiscard]] Status SaveExportedUserEntry(const std::string& DoorFileName, OleDate DateStamp,
                                               const std::string& UserString);
    // kSuccess with the newest list stamped in the same minute, else 0.
    [[nodiscard]] Status FindExportedUserEntry(const std::string& DoorFileName, OleDate DateStamp,
                                               std::string& UserString);
    // Removes the door file's lists stamped at least one second before DateStamp.
    [[nodiscard]] Status DeleteExportedUserEntriesOlder(const std::string& DoorFileName,
                                                        OleDate DateStamp);
    // Removes the door file's lists stamped in DateStamp's minute.
    [[nodiscard]] Status DeleteExportedUserEntriesOfMinute(const std::string& DoorFileName,
                                                           OleDate DateStamp);
    // The door files with saved lists and the lists saved; zeros when they cannot be read.
    ExportedUserCounts CountExportedUserEntries();
    [[nodiscard]] Status DeleteAllExportedUserEntries();

private:
    // Removes the door file's saved user lists whose stamp stampGoes() picks, as one change.
    [[nodiscard]] Status DeleteExportedUserEntriesWhere(
        const char* operation, const std::string& DoorFileName,
        const std::function<bool(OleDate)>& stampGoes);

    clsDBConnection& connection_;
};

}  // namespace tessera
