/*
 * Builds one door's program file. clsFileDoorProg gathers header data, capped lists of time zone,
 * holiday and auto-unlock strings, and one line per access right. Contents renders four fixed
 * lines, then the user lines, as CRLF Windows-1252 text, which WriteFile stores through
 * WriteSetFile. SetHeaderInfo must come first, since the file name and date stamp come from it,
 * and WriteFile refuses until SetPath succeeds.
 */
#include "programming/DoorProgramFile.h"

#include <cstdio>

#include "base/Windows1252.h"
#include "catalog/CredentialTypes.h"
#include "catalog/DeviceTypes.h"
#include "catalog/FunctionTypes.h"
#include "model/TerminalCardField.h"
#include "platform/DaylightSaving.h"
#include "platform/Files.h"
#include "platform/StagedFiles.h"
#include "platform/TextUtil.h"
#include "store/ScheduleStrings.h"

namespace tessera {
namespace {

// LockDate subtracts this from a date's day part to count days since 1970.
constexpr OleDate kUnixEpoch = 25569.0;
constexpr const char* kNoAutoUnlock = "00007F02";

// Any function not listed, the plain one included, gets digit "1".
std::string FunctionDigit(std::int32_t function) {
    switch (function) {
        case kFnToggle:
            return "4";
        case kFnFreeze:
            return "5";
        case kFnOneTimeUse:
            return "3";
        case kFnDogged:
            return "6";
        case kFnPassThru:
            return "7";
        case kFnSupervised:
            return "2";
        default:
            return "1";
    }
}

// Aux only gives 0100, main and aux 1100, anything else 1000.
std::string RelayField(std::int32_t function) {
    if (function == kFnTRAux) return "0100";
    if (function == kFnTRMainAndAux) return "1100";
    return "1000";
}

// Days since 1970 as four hex digits; empty for no date.
std::string LockDate(OleDate date) {
    // Day 25579 is 10 days past the epoch and gives "000A"; dates before 1970 clamp to 0.
    if (date == 0) return "";
    const auto days = static_cast<long long>(DatePart(date) - kUnixEpoch);
    return Hex(static_cast<unsigned long long>(days < 0 ? 0 : days), 4);
}

bool IsDeadbolt(std::int32_t type) { return type == kDV1800 || type == kDV900; }

// A PIN credential sends its own value; another credential with a plus-PIN sends that PIN, except
// on deadbolts. "1234" becomes "1234?".
std::string PinField(std::int32_t type, const std::string& value, const std::string& plusPin,
                     std::int32_t door) {
    if (type == kCredPIN) return value + "?";
    if (!IsDeadbolt(door) && !plusPin.empty()) return plusPin + "?";
    return "";
}

// The change to standard time comes first, then the change to daylight time. Each number takes as
// few hex digits as it needs, so month 10, weekday 0, week 1, hour 2 gives "A012".
std::string DaylightText(const DaylightRule& rule) {
    std::string text;
    for (const DaylightChange& change : {rule.toStandard, rule.toDaylight}) {
        text += Hex(change.month, 0) + Hex(change.dayOfWeek, 0) + Hex(change.week, 0) +
                Hex(change.hour, 0);
    }
    return text;
}

// A full list rejects the string and returns false, which callers log.
bool Append(std::vector<std::string>& list, std::size_t limit, const std::string& text) {
    if (list.size() >= limit) return false;
    list.push_back(text);
    return true;
}

}  // namespace

// An empty Mask falls back to the facility's mask; only the first 37 mask positions count and the
// loop stops at the end of the data, so mask "0110" on "ABCD" keeps "BC".
std::string ApplyCardMask(const std::string& CardData, const std::string& Mask,
                          const clsFacility& facility) {
    const std::string& mask = Mask.empty() ? facility.CardMask : Mask;
    std::string kept;
    for (std::size_t i = 0; i < mask.size() && i < 37; ++i) {
        if (mask[i] != '1') continue;
        if (i >= CardData.size()) break;
        kept += CardData[i];
    }
    return kept;
}

// Twelve-hour time with seconds always 00: 13:05 prints as "01:05:00 PM", midnight as "12:00:00
// AM".
std::string ProgramDateStamp(OleDate when) {
    const CivilDateTime c = FromOleDate(when);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:00 %s, %02d/%02d/%02d",
                  c.hour % 12 == 0 ? 12 : c.hour % 12, c.minute, c.hour < 12 ? "AM" : "PM", c.month,
                  c.day, c.year % 100);
    return text;
}

// Semicolons become commas, and controls and DEL become spaces, so a name can add neither a field
// nor a line; bytes from 0x80 up are kept.
std::string DeviceField(const std::string& text) {
    // Names stored before they were checked may hold broken bytes: each becomes "?" by itself.
    std::string name = RepairUtf8(text);
    for (char& c : name) {
        if (c == ';') c = ',';
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7F) c = ' ';
    }
    return name;
}

// Each number is cut to its width, and the ten digits split into eight plus two: facility 12,
// group 3, door 45 gives "01200300.D45", or "01200300.E45" for a controller.
std::string DoorFileNameFor(std::int32_t facilityNumber, std::int32_t groupNumber,
                            std::int32_t doorNumber, bool controller) {
    char identity[16];
    std::snprintf(identity, sizeof identity, "%03d%03d%04d", facilityNumber % 1000,
                  groupNumber % 1000, doorNumber % 10000);
    const std::string id = identity;
    return id.substr(0, 8) + (controller ? ".E" : ".D") + id.substr(8, 2);
}

bool clsFileDoorProg::SetPath(const std::filesystem::path& exportPath) {
    std::error_code error;
    if (!std::filesystem::is_directory(exportPath, error)) return false;
    exportPath_ = exportPath;
    return true;
}

// Always returns true. Daylight data is written only when it is enabled and LocalDaylightRule has
// a rule for the stamp's year; otherwise the flag is "0" and the text empty.
bool clsFileDoorProg::SetHeaderInfo(const std::string& DoorName, std::int32_t DoorType,
                                    std::int32_t DoorNumber, OleDate DateStamp,
                                    const std::string& GroupName, std::int32_t GroupNumber,
                                    bool EnableFirstManIn, bool DSTEnable, std::uint8_t LockLeave) {
    doorName_ = DoorName;
    groupName_ = GroupName;
    dateStamp_ = ProgramDateStamp(DateStamp);
    doorFileName_ =
        DoorFileNameFor(facility_.FaciltyNumber, GroupNumber, DoorNumber, DoorType == kPalmgateQM);
    firstPersonIn_ = EnableFirstManIn ? "1;" : "0;";
    lockLeave_ = LockLeave;
    const auto rule = DSTEnable ? LocalDaylightRule(FromOleDate(DateStamp).year) : std::nullopt;
    daylightFlag_ = rule ? "1" : "0";
    daylightText_ = rule ? DaylightText(*rule) : "";
    return true;
}

bool clsFileDoorProg::AddTimeZoneString(const std::string& s) {
    return Append(timeZones_, kMaxTimeZones, s);
}
bool clsFileDoorProg::AddHolidayString(const std::string& s) {
    return Append(holidays_, kMaxHolidays, s);
}
bool clsFileDoorProg::AddAutoUnlockString(const std::string& s) {
    return Append(autoUnlocks_, kMaxAutoUnlocks, s);
}

// The string is added only when MakeTimeZoneProgString succeeds; AddHoliday and AddAutoUnlock do
// the same.
bool clsFileDoorProg::AddTimeZone(OleDate StartTime, OleDate EndTime,
                                  const std::string& DOWMaskSMTWTFS) {
    std::string text;
    return MakeTimeZoneProgString(StartTime, EndTime, DOWMaskSMTWTFS, text) == kSuccess &&
           AddTimeZoneString(text);
}

bool clsFileDoorProg::AddHoliday(OleDate StartDate, OleDate EndDate, std::int32_t HolidayType) {
    std::string text;
    return MakeHolidayProgString(StartDate, EndDate, HolidayType, text) == kSuccess &&
           AddHolidayString(text);
}

bool clsFileDoorProg::AddAutoUnlock(OleDate StartTime, OleDate EndTime,
                                    const std::string& DOWMaskSMTWTFS) {
    std::string text;
    return MakeAutoProgString(StartTime, EndTime, DOWMaskSMTWTFS, text) == kSuccess &&
           AddAutoUnlockString(text);
}

bool clsFileDoorProg::AddAccessRight(const std::string& UserName, std::int32_t CredFunction,
                                     std::int32_t CredType, const std::string& CredValue,
                                     const std::string& timeZones, const std::string& CredPlusPin,
                                     std::int32_t uid, OleDate ExpirationDate,
                                     OleDate ActivationDate, std::int32_t iDeviceType) {
    const bool card = CredType == kCredCard || CredType == kCredHIDCard;
    // Zones are cut or padded with '0' to exactly 16 characters, so "11" becomes
    // "1100000000000000"; a nonzero uid leads as six hex digits, 300 giving "|00012C|".
    std::string zones = timeZones.substr(0, 16);
    zones.resize(16, '0');
    std::string line = uid != 0 ? "|" + Hex(static_cast<std::uint32_t>(uid), 6) + "|" : "";
    line +=
        DeviceField(UserName) + ";" + PinField(CredType, CredValue, CredPlusPin, iDeviceType) + ";";
    // iButton and Tarnex values go in their own field; card values go only in the masked and
    // terminal card fields.
    line += (CredType == kCredIButton || CredType == kCredTarnex ? CredValue : "") + ";";
    line +=
        FunctionDigit(CredFunction) + ";" + (CredFunction == kFnDeleteWithAudit ? "3" : "1") + ";";
    line += zones + ";" + RelayField(CredFunction) + ";";
    line += (card ? ApplyCardMask(CredValue, "", facility_) : "") + ";;";
    line += LockDate(ActivationDate) + ";" + LockDate(ExpirationDate) + ";";
    line += (card ? TerminalCardField(CredValue, facility_) : "") + ";";
    // User lines have no cap, and the method always returns true.
    userLines_.push_back(std::move(line));
    return true;
}

std::string clsFileDoorProg::Contents() const {
    // Lock leave is written inverted: 0 gives "FF", 1 gives "FE".
    std::string doorLine = DeviceField(facility_.FacilityName) + ";;" + Hex(255 - lockLeave_, 0) +
                           ";;" + firstPersonIn_;
    if (autoUnlocks_.empty()) doorLine += std::string(kNoAutoUnlock) + ";";
    for (const auto& autoUnlock : autoUnlocks_) doorLine += autoUnlock + ";";
    doorLine += ";";
    std::string zoneLine =
        DeviceField(groupName_) + ";" + daylightFlag_ + ";" + daylightText_ + ";;";
    for (const auto& zone : timeZones_) zoneLine += ";" + zone;
    zoneLine += ";;";
    std::string holidayLine = DeviceField(doorName_) + ";;;;";
    for (const auto& holiday : holidays_) holidayLine += ";" + holiday;
    holidayLine += ";;";
    const std::string settingsLine =
        dateStamp_ + ";" + facility_.CardMask + ";" + facility_.CardMaskAutoRepl + ";;;;";
    std::string contents;
    for (const std::string& line : {doorLine, zoneLine, holidayLine, settingsLine})
        contents += line + "\r\n";
    for (const auto& line : userLines_) contents += line + "\r\n";
    return ToWindows1252(contents);
}

bool clsFileDoorProg::WriteFile() const {
    // An unset path or any exception from writing gives false.
    if (exportPath_.empty()) return false;
    try {
        WriteSetFile(exportPath_ / doorFileName_, Contents());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace tessera
