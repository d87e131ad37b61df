#pragma once
// The doors' programming dates kept in step with the transfer tool's log.

#include "store/DBConnection.h"

namespace tessera {

// Reads Ferry.log in the export folder, when it changed since the last look, and stores the
// programming dates it reports for the facility's doors.
void UpdateDoorProgrammedStatus(clsDBConnection& connection);

// "F007-G001-P0023" for facility 7, door 23.
std::string DoorKey(std::int32_t facilityNumber, std::int32_t doorNumber);
// Seconds since 1970 up to the first comma; nullopt for an empty or unreadable value.
std::optional<OleDate> FerryLogDate(const std::string& value);

}  // namespace tessera
