#include "audit/AuditPurge.h"

#include <SQLiteCpp/Statement.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "base/Texts.h"
#include "platform/Files.h"
#include "store/NestedTransaction.h"
#include "store/RowValues.h"

namespace tessera {
namespace {

std::map<std::int32_t, std::string> DoorNames(SQLite::Database& db) {
    std::map<std::int32_t, std::string> names;
    SQLite::Statement doors(db, "SELECT DoorNumber, DoorName FROM Door");
    while (doors.executeStep()) names[IntOf(doors.getColumn(0))] = TextOf(doors.getColumn(1));
    return names;
}

// mmddyy.txt, then mmddyyA.txt to mmddyyZ.txt; nullopt when every name is taken.
std::optional<std::filesystem::path> FreePurgeFile(const std::filesystem::path& folder,
                                                   OleDate today) {
    const CivilDateTime day = FromOleDate(today);
    char stem[16];
    std::snprintf(stem, sizeof stem, "%02d%02d%02d", day.month, day.day, day.year % 100);
    if (!std::filesystem::exists(folder / (std::string(stem) + ".txt")))
        return folder / (std::string(stem) + ".txt");
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const auto file = folder / (std::string(stem) + letter + ".txt");
        if (!std::filesystem::exists(file)) return file;
    }
    return std::nullopt;
}

// The lines saved and the rows deleted are picked by the same order, complete down to the row,
// so that events of the same second at the cut are neither saved unpurged nor purged unsaved.
constexpr const char* kOldestFirst = "ORDER BY AuDate ASC, AuName ASC, rowid ASC LIMIT ?";

std::string PurgedLines(SQLite::Database& db, std::int64_t count) {
    const auto names = DoorNames(db);
    SQLite::Statement rows(db, std::string("SELECT AuDoorNumber, AuFunction, AuName, AuDate FROM "
                                           "Audits ") +
                                   kOldestFirst);
    rows.bind(1, count);
    std::string lines;
    while (rows.executeStep()) {
        const std::int32_t door = IntOf(rows.getColumn(0));
        const auto name = names.find(door);
        const std::string doorText =
            name == names.end() || name->second.empty() ? TextOf(rows.getColumn(0)) : name->second;
        const OleDate date = DateOf(rows.getColumn(3));
        lines += doorText + ";" + TextOf(rows.getColumn(1)) + ";" + TextOf(rows.getColumn(2)) +
                 ";" + ShortDate(date) + " " + LongTime(date) + "\r\n";
    }
    return lines;
}

void DeleteOldest(SQLite::Database& db, std::int64_t count) {
    SQLite::Statement remove(
        db, std::string("DELETE FROM Audits WHERE rowid IN (SELECT rowid FROM Audits ") +
                kOldestFirst + ")");
    remove.bind(1, count);
    remove.exec();
}

}  // namespace

Status PurgeAudits(const clsFacility& facility, clsDBConnection& connection, Ui& ui) {
    return connection.Run("PurgeAudits", [&](SQLite::Database& db) {
        const auto keep = static_cast<std::int64_t>(std::nearbyint(facility.AuditQtyMax / 2.0));
        const std::int64_t total = db.execAndGet("SELECT COUNT(*) FROM Audits").getInt64();
        if (total <= keep) return kSuccess;
        const std::int64_t excess = total - keep;
        NestedTransaction transaction(connection);
        if (facility.SavePurgedAudits) {
            const auto folder = facility.Paths().OldAudits() / facility.FacilityName;
            EnsureFolder(folder);
            const auto file = FreePurgeFile(folder, facility.GetClock().Today());
            if (!file) {
                ui.Message(Text(0, "Unable to save purged audits"),
                           Text(0, "Existing Files Found in OldAudits Folder"), Icon::Exclamation);
                return kSuccess;
            }
            // The lines reach the disk before any row goes.
            WriteFileAtomic(*file, PurgedLines(db, excess));
        }
        DeleteOldest(db, excess);
        transaction.commit();
        return kSuccess;
    });
}

bool AgreeToSaveBeforePurge(Ui& ui) {
    return ui.MsgBox(Text(0, "Setting changes will be saved before purging. Continue?"),
                     Buttons::OKCancel, Icon::Question, Text(0, "Purge Audits")) == Answer::OK;
}

}  // namespace tessera
