#pragma once
// Plain rows of the schedule tables as the data access layer hands them over. Times of day
// are OLE dates on day 0.

#include <cstdint>
#include <string>

#include "platform/OleDate.h"

namespace tessera {

struct TimeZoneRecord {
    std::int32_t Number = 0;
    std::string Name;
    OleDate StartTime = 0;
    OleDate EndTime = 0;
    std::string TZWeekdays;
    std::string ProgString;
};

struct HolidayRecord {
    std::int32_t Number = 0;  // HolidayNum; 0 for a holiday not stored yet
    std::string Name;
    OleDate StartDateTime = 0;
    OleDate EndDateTime = 0;
    std::string ProgString;
    std::int32_t Mode = 0;
};

struct AutoUnlockRecord {
    std::int32_t Number = 0;  // AutoUnlockNum; 0 for an auto-unlock not stored yet
    std::string Name;
    OleDate StartTime = 0;
    OleDate EndTime = 0;
    std::string DOWMask;
    std::string ProgString;
};

// DoorALM.EventType
enum DoorEventType : std::int32_t { kHolidayEvent = 1, kAutoUnlockEvent = 2 };

}  // namespace tessera
