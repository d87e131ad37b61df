/*
 * Builds the whole time zone table for one Palmgate II door from the store. The door's
 * auto-unlocks go into slot 0, its holidays into the calendar, and facility time zones 1 to 8 into
 * slots 1 to 8. UpdateTimeZoneTable runs all three steps even when one fails, so a single message
 * can list every failure. The table is returned only when none failed.
 */
#include "model/HandReaderTimeZones.h"

#include <algorithm>
#include <vector>

#include "base/Texts.h"
#include "catalog/DeviceTypes.h"
#include "platform/Ui.h"
#include "store/DBConnection.h"
#include "store/ScheduleRecords.h"
#include "store/ScheduleStore.h"

namespace tessera {
namespace {

constexpr std::int32_t kFacilityTimeZones = 8;

bool AddAutoUnlocks(clsDBConnection& connection, std::int32_t door, HandReaderTimeTable& table) {
    std::vector<AutoUnlockRecord> autoUnlocks;
    if (ScheduleStore(connection).GetAutoUnlocks(autoUnlocks, door) != kSuccess) return false;
    // all_of stops at the first span that does not fit, so later auto-unlocks are not added.
    return std::all_of(autoUnlocks.begin(), autoUnlocks.end(), [&](const AutoUnlockRecord& a) {
        return AddDailySpan(table, kAutoUnlockSlot, a.StartTime, a.EndTime, DayMask(a.DOWMask));
    });
}

bool AddHolidays(clsDBConnection& connection, std::int32_t door, HandReaderTimeTable& table) {
    std::vector<HolidayRecord> holidays;
    if (ScheduleStore(connection).GetHolidays(holidays, door) != kSuccess) return false;
    // Sorting by start lets a later holiday overwrite the days it shares with an earlier one. The
    // stable sort keeps store order for equal starts.
    std::stable_sort(holidays.begin(), holidays.end(), [](const auto& a, const auto& b) {
        return a.StartDateTime < b.StartDateTime;
    });
    const std::int32_t modes = clsDeviceTypes().HolidayTypesSupported(kPalmgateII);
    for (const HolidayRecord& holiday : holidays) {
        // A holiday whose mode shares no bit with the modes Palmgate II supports is left out of
        // the calendar.
        if ((holiday.Mode & modes) != 0) {
            AddHoliday(table, holiday.StartDateTime, holiday.EndDateTime,
                       static_cast<std::uint32_t>(holiday.Mode));
        }
    }
    return true;
}

bool AddTimeZones(clsDBConnection& connection, HandReaderTimeTable& table) {
    for (std::int32_t number = 1; number <= kFacilityTimeZones; ++number) {
        TimeZoneRecord zone;
        // The first zone that cannot be read, or has no room in its slot, stops the loop and
        // leaves the later zones out.
        if (ScheduleStore(connection).GetTimeZone(number, zone) != kSuccess ||
            !AddDailySpan(table, number, zone.StartTime, zone.EndTime, DayMask(zone.TZWeekdays))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<HandReaderTimeTable> UpdateTimeZoneTable(clsDBConnection& connection,
                                                       std::int32_t DoorNumber,
                                                       const std::string& readerAddress, Ui& ui) {
    HandReaderTimeTable table;
    std::vector<std::string> failures;
    if (!AddAutoUnlocks(connection, DoorNumber, table))
        failures.push_back(Text(0, "Error adding AutoUnlocks to Time Zone table"));
    if (!AddHolidays(connection, DoorNumber, table))
        failures.push_back(Text(0, "Error adding Holidays to Time Zone table"));
    if (!AddTimeZones(connection, table))
        failures.push_back(Text(0, "Error adding Time Zones  to Time Zone table"));
    if (failures.empty()) return table;
    std::string text =
        Text(0, "The following Error(s) occured while updating reader ") + readerAddress;
    for (const std::string& line : failures) text += "\r\n" + line;
    ui.Message(text, Text(0, "Error Updating Reader"), Icon::Critical);
    // The failures are told in one critical message naming the reader address, and no table is
    // returned to send.
    return std::nullopt;
}

}  // namespace tessera
