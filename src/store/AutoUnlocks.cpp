// Auto-unlocks: the AutoUnlocks rows and their overlaps.

#include <algorithm>

#include "base/Texts.h"
#include "store/RowValues.h"
#include "store/ScheduleRows.h"
#include "store/ScheduleStore.h"
#include "store/ScheduleStrings.h"

namespace tessera {
namespace {

// Reads the columns by name rather than by position, so the same reader works for both the "SELECT
// *" and the "SELECT AutoUnlocks.*" queries below.
AutoUnlockRecord ReadAutoUnlock(SQLite::Statement& row) {
    AutoUnlockRecord a;
    a.Number = IntOf(row.getColumn("AutoUnlockNum"));
    a.Name = TextOf(row.getColumn("AutoUnlockName"));
    a.StartTime = DateOf(row.getColumn("AutoStartTime"));
    a.EndTime = DateOf(row.getColumn("AutoEndTime"));
    a.DOWMask = TextOf(row.getColumn("AutoWeekdays"));
    a.ProgString = TextOf(row.getColumn("AutoProgString"));
    return a;
}

// Drops the date and seconds and keeps the time of day in minutes, so windows stored on different
// days still compare; for example, 08:30 gives 8 * 60 + 30 = 510.
int MinuteOfDay(OleDate time) {
    const CivilDateTime t = FromOleDate(time);
    return t.hour * 60 + t.minute;
}

// Compares positions 0 to 6 of the two masks as SevenDayMask returns them; one day marked '1' in
// both is enough.
bool ShareAWeekday(const AutoUnlockRecord& a, const AutoUnlockRecord& b) {
    const std::string x = SevenDayMask(a.DOWMask);
    const std::string y = SevenDayMask(b.DOWMask);
    for (std::size_t day = 0; day < 7; ++day) {
        if (x[day] == '1' && y[day] == '1') return true;
    }
    return false;
}

// End points count: a window starting the minute another ends overlaps it.
bool Overlap(const AutoUnlockRecord& a, const AutoUnlockRecord& b) {
    // Both ends are inclusive: a window of 08:00–10:00 against one of 10:00–12:00 gives 480 <= 720
    // and 600 <= 600, so the two overlap.
    return ShareAWeekday(a, b) && MinuteOfDay(a.StartTime) <= MinuteOfDay(b.EndTime) &&
           MinuteOfDay(b.StartTime) <= MinuteOfDay(a.EndTime);
}

}  // namespace

// Looks the auto-unlock up by its number, using the shared ReadFirstRow helper with ReadAutoUnlock
// as the row reader.
Status ScheduleStore::GetAutoUnlockByNumber(std::int32_t Number, AutoUnlockRecord& autoUnlock) {
    return connection_.Run("GetAutoUnlockByNumber", [&](SQLite::Database& db) {
        return ReadFirstRow(db, "SELECT * FROM AutoUnlocks WHERE AutoUnlockNum = ?", Number,
                            ReadAutoUnlock, autoUnlock);
    });
}

// NOCASE makes the name comparison ignore the case of ASCII letters, so "Lobby" finds a row stored
// as "LOBBY".
Status ScheduleStore::GetAutoUnlockByName(const std::string& Name, AutoUnlockRecord& autoUnlock) {
    return connection_.Run("GetAutoUnlockByName", [&](SQLite::Database& db) {
        return ReadFirstRow(db, "SELECT * FROM AutoUnlocks WHERE AutoUnlockName = ? COLLATE NOCASE",
                            Name, ReadAutoUnlock, autoUnlock);
    });
}

Status ScheduleStore::SaveAutoUnlock(AutoUnlockRecord& autoUnlock) {
    return connection_.Run("SaveAutoUnlock", [&](SQLite::Database& db) {
        // The number that SaveNumberedRow returns replaces autoUnlock.Number, which is why the
        // record is taken by non-const reference; both statements get their shared fields from the
        // one binder below.
        autoUnlock.Number = SaveNumberedRow(
            db,
            "UPDATE AutoUnlocks SET AutoUnlockName = :Name, AutoStartTime = :Start, "
            "AutoEndTime = :End, AutoWeekdays = :Days, AutoProgString = :ProgString "
            "WHERE AutoUnlockNum = :Number",
            "INSERT INTO AutoUnlocks (AutoUnlockName, AutoStartTime, AutoEndTime, AutoWeekdays, "
            "AutoProgString) VALUES (:Name, :Start, :End, :Days, :ProgString)",
            autoUnlock.Number, [&](SQLite::Statement& s) {
                s.bind(":Name", autoUnlock.Name);
                s.bind(":Start", autoUnlock.StartTime);
                s.bind(":End", autoUnlock.EndTime);
                s.bind(":Days", autoUnlock.DOWMask);
                s.bind(":ProgString", autoUnlock.ProgString);
            });
        return kSuccess;
    });
}

// A nonzero DoorNumber gives only the auto-unlocks linked to that door through DoorALM rows with
// EventType 2, in link order; 0 gives every auto-unlock, sorted by name without regard to case.
Status ScheduleStore::GetAutoUnlocks(std::vector<AutoUnlockRecord>& autoUnlocks,
                                     std::int32_t DoorNumber) {
    return connection_.Run("GetAutoUnlocks", [&](SQLite::Database& db) {
        SQLite::Statement query(
            db,
            DoorNumber != 0
                ? "SELECT AutoUnlocks.* FROM DoorALM JOIN AutoUnlocks "
                  "ON DoorALM.EventNumber = AutoUnlocks.AutoUnlockNum "
                  "WHERE DoorALM.EventType = 2 AND DoorALM.DoorNumber = ? ORDER BY DoorALM.rowid"
                : "SELECT * FROM AutoUnlocks ORDER BY AutoUnlockName COLLATE NOCASE");
        // Only the door query has a placeholder, so the number is bound only in that case.
        if (DoorNumber != 0) query.bind(1, DoorNumber);
        autoUnlocks = ReadAllRows(query, ReadAutoUnlock);
        return kSuccess;
    });
}

// Loads every auto-unlock, finds the given one among them, and collects the numbers of all the
// others that share a weekday and overlap it in time of day.
Status ScheduleStore::GetOverlappingAutoUnlocks(std::int32_t AutoUnlockNumber,
                                                std::vector<std::int32_t>& Numbers, Ui& ui) {
    std::vector<AutoUnlockRecord> all;
    const Status status = GetAutoUnlocks(all);
    if (status != kSuccess) {
        // An errNotOpen failure is returned without showing a message; any other failure is shown
        // to the user before it is returned.
        if (status != errNotOpen) {
            ui.MsgBox(ErrorText(status), Buttons::OK, Icon::Critical,
                      Text(0, "Error Checking for Overlapping AutoUnlocks"));
        }
        return status;
    }
    const auto given = std::find_if(all.begin(), all.end(), [&](const AutoUnlockRecord& a) {
        return a.Number == AutoUnlockNumber;
    });
    // The given number must be among the loaded records; otherwise Numbers is left unchanged.
    if (given == all.end()) return errAutoUnlockNotFound;
    std::vector<std::int32_t> found;
    for (const AutoUnlockRecord& other : all) {
        if (other.Number != AutoUnlockNumber && Overlap(*given, other))
            found.push_back(other.Number);
    }
    // Numbers is replaced only on success, and the given auto-unlock itself is never in it.
    Numbers = std::move(found);
    return kSuccess;
}

}  // namespace tessera
