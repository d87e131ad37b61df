// Time zones: the facility's eight fixed TimeZones rows.

#include <SQLiteCpp/Statement.h>

#include "base/FieldValidator.h"
#include "platform/TextUtil.h"
#include "store/NestedTransaction.h"
#include "store/RowValues.h"
#include "store/ScheduleStore.h"
#include "store/ScheduleStrings.h"

namespace tessera {
namespace {

// Time zone 1 is the default. SaveTimeZone and ClearTimeZone refuse to change it, and
// ClearTimeZone falls back to it for rights left with no zone.
constexpr std::int32_t kDefaultTimeZone = 1;

// A name must be non-empty, must not be the word Undefined that ClearTimeZone writes, must fall
// within 1 to 32 for the validator's text check and must pass its line-text check.
bool AcceptableName(const std::string& name) {
    return !name.empty() && name != "Undefined" && IsFieldValid(name, kFieldText, 1, 32) &&
           IsFieldValid(name, kFieldLineText, kNoLimit, kNoLimit);
}

}  // namespace

// Number comes from the argument. The other fields are read by column name from the matched row,
// and an unknown number gives errNotFound.
Status ScheduleStore::GetTimeZone(std::int32_t inNumber, TimeZoneRecord& timeZone) {
    return connection_.Run("GetTimeZone", [&](SQLite::Database& db) {
        SQLite::Statement query(db, "SELECT * FROM TimeZones WHERE TimeZoneNum = ?");
        query.bind(1, inNumber);
        if (!query.executeStep()) return errNotFound;
        timeZone.Number = inNumber;
        timeZone.Name = TextOf(query.getColumn("TimeZoneName"));
        timeZone.StartTime = DateOf(query.getColumn("TimeZoneStart"));
        timeZone.EndTime = DateOf(query.getColumn("TimeZoneEnd"));
        timeZone.TZWeekdays = TextOf(query.getColumn("TZWeekdays"));
        timeZone.ProgString = TextOf(query.getColumn("TZProgString"));
        return kSuccess;
    });
}

Status ScheduleStore::SaveTimeZone(std::int32_t Number, const std::string& Name, OleDate StartTime,
                                   OleDate EndTime, const std::string& DOWMask) {
    // Refusals (the default zone, a bad name, no weekday) return status 0 before the database is
    // touched.
    if (Number == kDefaultTimeZone) return 0;
    const std::string name(Trim(Name));
    if (!AcceptableName(name)) return 0;
    const std::string days = SevenDayMask(DOWMask);
    // A mask without a '1' would select no day at all.
    if (days.find('1') == std::string::npos) return 0;
    return connection_.Run("SaveTimeZone", [&](SQLite::Database& db) {
        SQLite::Statement update(
            db,
            "UPDATE TimeZones SET TimeZoneName = ?, TimeZoneStart = ?, TimeZoneEnd = ?, "
            "TZWeekdays = ?, TZProgString = ? WHERE TimeZoneNum = ?");
        update.bind(1, name);
        update.bind(2, StartTime);
        update.bind(3, EndTime);
        // The stored weekday and programming strings are derived from the times and the day mask,
        // not taken as given.
        update.bind(4, TZWeekdays(StartTime, EndTime, days));
        update.bind(5, TZProgString(StartTime, EndTime, days));
        update.bind(6, Number);
        // Time zone rows are never added here.
        return update.exec() == 0 ? Status{0} : kSuccess;
    });
}

Status ScheduleStore::ClearTimeZone(std::int32_t Number) {
    if (Number == kDefaultTimeZone) return 0;
    return connection_.Run("ClearTimeZone", [&](SQLite::Database& db) {
        // The reset and the rights update share one transaction. An unknown number returns before
        // the commit.
        NestedTransaction transaction(connection_);
        SQLite::Statement reset(
            db,
            "UPDATE TimeZones SET TimeZoneName = 'Undefined', TimeZoneStart = 0, TimeZoneEnd = ?, "
            "TZWeekdays = '00000000', TZProgString = '000000592300' WHERE TimeZoneNum = ?");
        // The time 23:59:59 on the OLE date zero, a time of day with no date part.
        reset.bind(1, ToOleDate({1899, 12, 30, 23, 59, 59}));
        reset.bind(2, Number);
        if (reset.exec() == 0) return Status{0};
        // Position n of TZInfo is time zone n; a right never keeps no time zone at all.
        SQLite::Statement rights(
            db,
            "UPDATE Access SET TZInfo = CASE WHEN substr(cleared, 1, 8) = '00000000' "
            "THEN '1' || substr(cleared, 2) ELSE cleared END "
            "FROM (SELECT rowid AS id, substr(TZInfo, 1, ? - 1) || '0' || substr(TZInfo, ? + 1) AS cleared "
            "FROM Access WHERE substr(TZInfo, ?, 1) = '1') WHERE Access.rowid = id");
        // The number fills all three placeholders. Example: clearing zone 3 turns TZInfo 00100000
        // into 00000000; its first eight characters are then all zero, so it becomes 10000000.
        for (int i = 1; i <= 3; ++i) rights.bind(i, Number);
        rights.exec();
        transaction.commit();
        return kSuccess;
    });
}

}  // namespace tessera
