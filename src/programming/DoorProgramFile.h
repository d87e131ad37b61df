#pragma once
// clsFileDoorProg: one door's program file for the hand-held programmer and the lock: header
// lines, auto-unlocks, time zones, holidays and one line per access right. Windows-1252 text
// with CR LF, as the programmer reads it.

#include <filesystem>
#include <string>
#include <vector>

#include "base/Facility.h"

namespace tessera {

// The card data as the facility's mask keeps it; an empty mask means the facility's.
std::string ApplyCardMask(const std::string& CardData, const std::string& Mask,
                          const clsFacility& facility);
// "hh:mm:00 AM, mm/dd/yy": the run's time as door files and the index carry it.
std::string ProgramDateStamp(OleDate when);
// A name as a field of the locks' files: ";" separates the fields and lines end at CR LF, so
// a separator becomes "," and a control character a blank, and a byte that is not UTF-8 "?"
// (names stored before these rules and imported ones included).
std::string DeviceField(const std::string& text);
// facility(3) group(3) door(4) -> "FFFGGGDD.Dnn" (".E" for a hand reader controller).
std::string DoorFileNameFor(std::int32_t facilityNumber, std::int32_t groupNumber,
                            std::int32_t doorNumber, bool controller = false);

class clsFileDoorProg {
public:
    static constexpr std::size_t kMaxTimeZones = 17;
    static constexpr std::size_t kMaxAutoUnlocks = 17;
    static constexpr std::size_t kMaxHolidays = 33;

    explicit clsFileDoorProg(const clsFacility& facility) : facility_(facility) {
        userLines_.reserve(100);
    }

    bool SetPath(const std::filesystem::path& exportPath);
    bool SetHeaderInfo(const std::string& DoorName, std::int32_t DoorType, std::int32_t DoorNumber,
                       OleDate DateStamp, const std::string& GroupName, std::int32_t GroupNumber,
                       bool EnableFirstManIn, bool DSTEnable, std::uint8_t LockLeave);
    bool AddTimeZoneString(const std::string& programString);
    bool AddHolidayString(const std::string& programString);
    bool AddAutoUnlockString(const std::string& programString);
    bool AddTimeZone(OleDate StartTime, OleDate EndTime, const std::string& DOWMaskSMTWTFS);
    bool AddHoliday(OleDate StartDate, OleDate EndDate, std::int32_t HolidayType);
    bool AddAutoUnlock(OleDate StartTime, OleDate EndTime, const std::string& DOWMaskSMTWTFS);
    bool AddAccessRight(const std::string& UserName, std::int32_t CredFunction,
                        std::int32_t CredType, const std::string& CredValue,
                        const std::string& timeZones, const std::string& CredPlusPin,
                        std::int32_t uid, OleDate ExpirationDate, OleDate ActivationDate,
                        std::int32_t iDeviceType);
    // The whole file's bytes (Windows-1252, CR LF).
    std::string Contents() const;
    bool WriteFile() const;

    const std::filesystem::path& ExportPath() const { return exportPath_; }
    const std::string& DoorFileName() const { return doorFileName_; }
    const std::string& DateStamp() const { return dateStamp_; }
    std::size_t UserCount() const { return userLines_.size(); }

private:
    const clsFacility& facility_;
    std::filesystem::path exportPath_;
    std::string doorFileName_;
    std::string dateStamp_;
    std::string doorName_;
    std::string groupName_;
    std::string firstPersonIn_ = "0;";
    std::string daylightFlag_ = "0";
    std::string daylightText_;
    std::uint8_t lockLeave_ = 0;
    std::vector<std::string> timeZones_;
    std::vector<std::string> autoUnlocks_;
    std::vector<std::string> holidays_;
    std::vector<std::string> userLines_;
};

}  // namespace tessera
