/*
 * Gathers everything a Vantor terminal is sent for one door and returns it as a single
 * TerminalData. TerminalDataOfDoor reads the door's rights, holidays and auto-unlocks first. It
 * then passes each list through a converter that keeps only what the terminal can use: card users,
 * defined time zones 1 to 8, and holidays in a mode the Vantor device type supports. Auto-unlocks
 * become offline unlock commands. The time zones are read per number from the store rather than
 * per door.
 */
#include "model/TerminalData.h"

#include "base/Texts.h"
#include "catalog/CredentialTypes.h"
#include "catalog/DeviceTypes.h"
#include "model/HandReaderTimeTable.h"
#include "model/TerminalCardField.h"
#include "platform/Ui.h"
#include "store/AccessRightRecord.h"
#include "store/AccessRightStore.h"
#include "store/DBConnection.h"
#include "store/ScheduleRecords.h"
#include "store/ScheduleStore.h"

namespace tessera {
namespace {

// Longer holder names are cut to this many characters.
constexpr std::size_t kNameLength = 24;
// Only time zones 1 to 8 reach a terminal, because a user's time zones travel as the bits of one
// byte.
constexpr std::int32_t kTimeZones = 8;

// Character n of the right's zone string sets bit n. For example "10100000" gives 0x05, which
// stands for time zones 1 and 3. Characters past the eighth are ignored, and a shorter string
// leaves the missing zones off.
std::uint8_t TimeZoneBits(const std::string& TZInfo) {
    std::uint8_t bits = 0;
    for (std::size_t zone = 0; zone < TZInfo.size() && zone < kTimeZones; ++zone) {
        if (TZInfo[zone] == '1') bits |= static_cast<std::uint8_t>(1u << zone);
    }
    return bits;
}

// Only the hour and minute of each date are kept; the calendar day is dropped. The day mask comes
// from the weekday string.
TerminalSpan Span(OleDate start, OleDate end, const std::string& days) {
    const CivilDateTime from = FromOleDate(start);
    const CivilDateTime to = FromOleDate(end);
    const auto byte = [](int value) { return static_cast<std::uint8_t>(value); };
    return {byte(from.hour), byte(from.minute), byte(to.hour), byte(to.minute), DayMask(days)};
}

// Only card credentials whose terminal card field is non-empty become users. The field is empty
// when the facility does not use terminals, the card is not all digits, or the site code is
// negative.
std::vector<TerminalUser> Users(const std::vector<clsAccessRight>& rights,
                                const clsFacility& facility) {
    std::vector<TerminalUser> users;
    for (const auto& right : rights) {
        if (right.CredentialType != kCredCard) continue;
        const std::string card = TerminalCardField(right.CredentialValue, facility);
        if (card.empty()) continue;
        users.push_back({right.CredID, card, TimeZoneBits(right.timeZone),
                         right.PersonFullName.substr(0, kNameLength)});
    }
    return users;
}

// A number that cannot be read is skipped rather than failing the door. So is a zone whose span
// has no days.
std::vector<TerminalTimeZone> TimeZones(clsDBConnection& connection) {
    std::vector<TerminalTimeZone> zones;
    for (std::int32_t number = 1; number <= kTimeZones; ++number) {
        TimeZoneRecord zone;
        if (ScheduleStore(connection).GetTimeZone(number, zone) != kSuccess) continue;
        const TerminalSpan span = Span(zone.StartTime, zone.EndTime, zone.TZWeekdays);
        if (span.Days != 0) zones.push_back({static_cast<std::uint8_t>(number), span});
    }
    return zones;
}

// A holiday is sent only if its mode shares a bit with the modes the Vantor device type supports.
// Number and mode are narrowed to one byte each.
std::vector<TerminalHoliday> Holidays(const std::vector<HolidayRecord>& records) {
    const std::int32_t modes = clsDeviceTypes().HolidayTypesSupported(kVantor);
    std::vector<TerminalHoliday> holidays;
    for (const auto& holiday : records) {
        if ((holiday.Mode & modes) == 0) continue;
        holidays.push_back({static_cast<std::uint8_t>(holiday.Number),
                            FromOleDate(holiday.StartDateTime), FromOleDate(holiday.EndDateTime),
                            static_cast<std::uint8_t>(holiday.Mode)});
    }
    return holidays;
}

}  // namespace

std::optional<TerminalData> TerminalDataOfDoor(clsDBConnection& connection,
                                               std::int32_t DoorNumber, Ui& ui) {
    std::vector<clsAccessRight> rights;
    std::vector<HolidayRecord> holidays;
    std::vector<AutoUnlockRecord> autoUnlocks;
    // If any of the three door reads fails, the person sees one message and nothing is sent.
    // Failures in the later per-number time zone reads are not treated this way.
    if (AccessRightStore(connection).GetRightsByDoor(rights, DoorNumber) != kSuccess ||
        ScheduleStore(connection).GetHolidays(holidays, DoorNumber) != kSuccess ||
        ScheduleStore(connection).GetAutoUnlocks(autoUnlocks, DoorNumber) != kSuccess) {
        ui.Message(Text(0, "Unable to get access rights"), "", Icon::Exclamation);
        return std::nullopt;
    }
    TerminalData data;
    data.Users = Users(rights, connection.Facility());
    data.TimeZones = TimeZones(connection);
    data.Holidays = Holidays(holidays);
    // Each auto-unlock becomes one unlock command over its daily span.
    for (const auto& autoUnlock : autoUnlocks) {
        data.OfflineCommands.push_back(
            {kOfflineUnlock, Span(autoUnlock.StartTime, autoUnlock.EndTime, autoUnlock.DOWMask)});
    }
    return data;
}

}  // namespace tessera
