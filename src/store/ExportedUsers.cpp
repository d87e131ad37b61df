// Exported user lists: which user sat in which slot of a door file when it was generated.

#include <SQLiteCpp/Statement.h>

#include <cmath>

#include "store/ExportedUserStore.h"
#include "store/NestedTransaction.h"
#include "store/RowValues.h"

namespace tessera {
namespace {

// Stamps are compared as the clock shows them: by whole seconds and whole minutes.
long long WholeSeconds(OleDate date) { return std::llround(date * 86400.0); }
// Floors rather than truncates, so negative stamps fall into the right minute: -1 second gives
// -((1 + 59) / 60) = -1, and 59 seconds gives 0. A stamp of 0.5 days is 43200 seconds, which is
// minute 720.
long long WholeMinutes(OleDate date) {
    const long long seconds = WholeSeconds(date);
    return seconds >= 0 ? seconds / 60 : -((-seconds + 59) / 60);
}

}  // namespace

Status ExportedUserStore::SaveExportedUserEntry(const std::string& DoorFileName, OleDate DateStamp,
                                                const std::string& UserString) {
    // Adds a new row each time. Earlier lists for the same door file and stamp are kept, so the
    // lookup and the deletions below must handle several rows per file.
    return connection_.Run(
        "SaveExportedUserEntry",
        [&](SQLite::Database& db) {
            SQLite::Statement insert(
                db, "INSERT INTO ExportedUsers (DoorFile, DateStamp, UserList) VALUES (?, ?, ?)");
            connection_.Facility().WriteLogEntry(
                "clsDBConnection.SaveExportedUserEntry: ExportedUsers Recordset Open");
            insert.bind(1, DoorFileName);
            insert.bind(2, DateStamp);
            insert.bind(3, UserString);
            insert.exec();
            connection_.Facility().WriteLogEntry(
                "clsDBConnection.SaveExportedUserEntry: ExportedUsers Updated");
            return kSuccess;
        },
        true);
}

Status ExportedUserStore::FindExportedUserEntry(const std::string& DoorFileName, OleDate DateStamp,
                                                std::string& UserString) {
    return connection_.Run(
        "FindExportedUserEntry",
        [&](SQLite::Database& db) {
            // Lists of one minute can stand side by side (two runs within the minute); the
            // later run's door file is the one left for the lock.
            SQLite::Statement query(db,
                                    "SELECT DateStamp, UserList FROM ExportedUsers "
                                    "WHERE DoorFile = ? COLLATE NOCASE ORDER BY rowid DESC");
            query.bind(1, DoorFileName);
            // Rows come newest insertion first, and the door file is matched without regard to
            // case. Stamps are compared by whole minutes in code rather than in SQL, so the first
            // row of the right minute wins. When none matches, 0 is returned and UserString keeps
            // whatever the caller passed in.
            while (query.executeStep()) {
                if (WholeMinutes(DateOf(query.getColumn(0))) == WholeMinutes(DateStamp)) {
                    UserString = TextOf(query.getColumn(1));
                    return kSuccess;
                }
            }
            return Status{0};
        },
        true);
}

// Compares whole seconds: with DateStamp at 10:00:30, a list stamped 10:00:29 goes, while lists
// stamped 10:00:30 or later stay.
Status ExportedUserStore::DeleteExportedUserEntriesOlder(const std::string& DoorFileName,
                                                         OleDate DateStamp) {
    return DeleteExportedUserEntriesWhere(
        "DeleteExportedUserEntriesOlder", DoorFileName,
        [&](OleDate stored) { return WholeSeconds(stored) < WholeSeconds(DateStamp); });
}

// Removes every list of that minute for the file, whichever run made it.
Status ExportedUserStore::DeleteExportedUserEntriesOfMinute(const std::string& DoorFileName,
                                                            OleDate DateStamp) {
    return DeleteExportedUserEntriesWhere(
        "DeleteExportedUserEntriesOfMinute", DoorFileName,
        [&](OleDate stored) { return WholeMinutes(stored) == WholeMinutes(DateStamp); });
}

// Reads every list of the door file, matched without regard to case, and deletes by rowid those
// that stampGoes picks. The filter thus uses the same rounding as the lookup, and all deletions
// commit together.
Status ExportedUserStore::DeleteExportedUserEntriesWhere(
    const char* operation, const std::string& DoorFileName,
    const std::function<bool(OleDate)>& stampGoes) {
    return connection_.Run(
        operation,
        [&](SQLite::Database& db) {
            SQLite::Statement query(db,
                                    "SELECT rowid, DateStamp FROM ExportedUsers "
                                    "WHERE DoorFile = ? COLLATE NOCASE");
            query.bind(1, DoorFileName);
            SQLite::Statement remove(db, "DELETE FROM ExportedUsers WHERE rowid = ?");
            NestedTransaction transaction(connection_);
            while (query.executeStep()) {
                if (!stampGoes(DateOf(query.getColumn(1)))) continue;
                remove.bind(1, query.getColumn(0).getInt64());
                remove.exec();
                remove.reset();
            }
            transaction.commit();
            return kSuccess;
        },
        true);
}

// Run's status is not checked: the counts start at zero and keep that value when the queries do
// not run. COUNT(DISTINCT DoorFile) compares names exactly, so door files that differ only in case
// count separately here, though the lookups treat them as one.
ExportedUserCounts ExportedUserStore::CountExportedUserEntries() {
    ExportedUserCounts counts;
    connection_.Run("CountExportedUserEntries", [&](SQLite::Database& db) {
        counts.doorFiles =
            db.execAndGet("SELECT COUNT(DISTINCT DoorFile) FROM ExportedUsers").getInt64();
        counts.lists = db.execAndGet("SELECT COUNT(*) FROM ExportedUsers").getInt64();
        return kSuccess;
    });
    return counts;
}

// Removes every saved list for every door file in one statement.
Status ExportedUserStore::DeleteAllExportedUserEntries() {
    return connection_.Run("DeleteAllExportedUserEntries", [&](SQLite::Database& db) {
        db.exec("DELETE FROM ExportedUsers");
        return kSuccess;
    });
}

}  // namespace tessera
