#pragma once
// The AuditsToSave mask: character c + 1 is "1" when hand reader events of code c are kept.
// And the disk space figure shown beside the "Max Audits" setting.

#include <cstdint>
#include <set>
#include <string>

#include "base/Facility.h"
#include "platform/Ui.h"
#include "store/DBConnection.h"

namespace tessera {

inline constexpr std::int32_t kAuditMaskLength = 56;

// Pads FullString with "0" up to Location characters, then sets that character.
void SetStringBit(std::string& FullString, std::int32_t Location, bool BitState);
// True unless the character at Location (from 1) is "0" or lies beyond the end.
bool GetStringBit(const std::string& FullString, std::int32_t Location);
// The 56 characters the event dialog saves: code 0 is never kept, codes 1 to 55 as chosen.
std::string AuditMaskOfCodes(const std::set<std::int32_t>& codes);
// The codes a mask keeps, 1 to 55.
std::set<std::int32_t> CodesOfAuditMask(const std::string& mask);

// Stores the mask in the facility row and the settings object. When the monitor is running,
// asks whether to restart it; true when the person wants that.
Status SaveAuditMask(clsFacility& facility, clsDBConnection& connection, Ui& ui,
                     const std::string& mask, bool monitorRunning, bool& restartMonitor);

// "Disk Space Required: 8.58 MB" for a "Max Audits" value (90 bytes an audit).
std::string DiskSpaceRequired(std::int64_t maxAudits);

}  // namespace tessera
