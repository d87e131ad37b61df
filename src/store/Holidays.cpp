// Holidays: the Holiday rows.

#include "store/RowValues.h"
#include "store/ScheduleRows.h"
#include "store/ScheduleStore.h"

namespace tessera {
namespace {

// Reads each column by name; Null columns become empty text, 0 or date 0 through the RowValues
// helpers, so a row with gaps still gives a full record. Every reader below passes it in.
HolidayRecord ReadHoliday(SQLite::Statement& row) {
    HolidayRecord h;
    h.Number = IntOf(row.getColumn("HolidayNum"));
    h.Name = TextOf(row.getColumn("HolidayName"));
    h.StartDateTime = DateOf(row.getColumn("HolidayStart"));
    h.EndDateTime = DateOf(row.getColumn("HolidayEnd"));
    h.ProgString = TextOf(row.getColumn("HolidayProgString"));
    h.Mode = IntOf(row.getColumn("HolidayMode"));
    return h;
}

}  // namespace

// Runs under the label "GetHolidayByNumber" through connection_.Run; ReadFirstRow receives the
// query, the key and ReadHoliday and fills holiday.
Status ScheduleStore::GetHolidayByNumber(std::int32_t Number, HolidayRecord& holiday) {
    return connection_.Run("GetHolidayByNumber", [&](SQLite::Database& db) {
        return ReadFirstRow(db, "SELECT * FROM Holiday WHERE HolidayNum = ?", Number, ReadHoliday,
                            holiday);
    });
}

// COLLATE NOCASE makes "New Year" and "NEW YEAR" find the same row; with no ORDER BY, which of
// several case variants comes first is not fixed.
Status ScheduleStore::GetHolidayByName(const std::string& Name, HolidayRecord& holiday) {
    return connection_.Run("GetHolidayByName", [&](SQLite::Database& db) {
        return ReadFirstRow(db, "SELECT * FROM Holiday WHERE HolidayName = ? COLLATE NOCASE", Name,
                            ReadHoliday, holiday);
    });
}

Status ScheduleStore::SaveHoliday(HolidayRecord& holiday) {
    return connection_.Run("SaveHoliday", [&](SQLite::Database& db) {
        // Both statements share the named parameters bound by the lambda below; the value
        // SaveNumberedRow returns replaces holiday.Number, so the caller holds the number the row
        // is stored under.
        holiday.Number = SaveNumberedRow(
            db,
            "UPDATE Holiday SET HolidayName = :Name, HolidayStart = :Start, HolidayEnd = :End, "
            "HolidayProgString = :ProgString, HolidayMode = :Mode WHERE HolidayNum = :Number",
            "INSERT INTO Holiday (HolidayName, HolidayStart, HolidayEnd, HolidayProgString, "
            "HolidayMode) VALUES (:Name, :Start, :End, :ProgString, :Mode)",
            holiday.Number, [&](SQLite::Statement& s) {
                s.bind(":Name", holiday.Name);
                s.bind(":Start", holiday.StartDateTime);
                s.bind(":End", holiday.EndDateTime);
                s.bind(":ProgString", holiday.ProgString);
                s.bind(":Mode", holiday.Mode);
            });
        return kSuccess;
    });
}

// DoorNumber 0 lists every holiday by name, ignoring case. Any other value lists only the holidays
// joined to that door through DoorALM rows of EventType 1 (kHolidayEvent), in DoorALM rowid order.
Status ScheduleStore::GetHolidays(std::vector<HolidayRecord>& holidays, std::int32_t DoorNumber) {
    return connection_.Run("GetHolidays", [&](SQLite::Database& db) {
        SQLite::Statement query(
            db,
            DoorNumber != 0
                ? "SELECT Holiday.* FROM DoorALM JOIN Holiday "
                  "ON DoorALM.EventNumber = Holiday.HolidayNum "
                  "WHERE DoorALM.EventType = 1 AND DoorALM.DoorNumber = ? ORDER BY DoorALM.rowid"
                : "SELECT * FROM Holiday ORDER BY HolidayName COLLATE NOCASE");
        // Only the door query has a placeholder, so binding is skipped for the full list.
        if (DoorNumber != 0) query.bind(1, DoorNumber);
        holidays = ReadAllRows(query, ReadHoliday);
        return kSuccess;
    });
}

}  // namespace tessera
