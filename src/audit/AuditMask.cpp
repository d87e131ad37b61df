/*
 * Converts between sets of event codes and the audit mask string, saves a mask for the facility,
 * and words the disk space that a number of audits needs.
 */
#include "audit/AuditMask.h"

#include <cmath>
#include <cstdio>

#include "base/Texts.h"
#include "store/FacilityRow.h"

namespace tessera {

// Positions count from 1. A string that is too short is padded with '0' up to the position, and
// positions below 1 are ignored.
void SetStringBit(std::string& FullString, std::int32_t Location, bool BitState) {
    if (Location < 1) return;
    if (FullString.size() < static_cast<std::size_t>(Location)) FullString.resize(Location, '0');
    FullString[Location - 1] = BitState ? '1' : '0';
}

// Any character other than '0' counts as set, and positions outside the string read as clear.
bool GetStringBit(const std::string& FullString, std::int32_t Location) {
    return Location >= 1 && static_cast<std::size_t>(Location) <= FullString.size() &&
           FullString[Location - 1] != '0';
}

std::string AuditMaskOfCodes(const std::set<std::int32_t>& codes) {
    std::string mask(kAuditMaskLength, '0');
    for (const std::int32_t code : codes) {
        // Code n is kept at position n + 1, so no code ever sets the first character; code 5 sets
        // the sixth character. Codes outside 1 to kAuditMaskLength - 1 are dropped.
        if (code >= 1 && code < kAuditMaskLength) SetStringBit(mask, code + 1, true);
    }
    return mask;
}

std::set<std::int32_t> CodesOfAuditMask(const std::string& mask) {
    std::set<std::int32_t> codes;
    for (std::int32_t code = 1; code < kAuditMaskLength; ++code) {
        if (GetStringBit(mask, code + 1)) codes.insert(code);
    }
    return codes;
}

Status SaveAuditMask(clsFacility& facility, clsDBConnection& connection, Ui& ui,
                     const std::string& mask, bool monitorRunning, bool& restartMonitor) {
    // restartMonitor is cleared first so that it is false on the early return. The facility's copy
    // changes only after the save succeeds.
    restartMonitor = false;
    const Status status = SaveAuditsToSave(connection, mask);
    if (status != kSuccess) return status;
    facility.AuditsToSave = mask;
    if (monitorRunning) {
        restartMonitor =
            ui.MsgBox(Text(0,
                           "Monitor must be stopped and restarted for changes to take effect.  "
                           "Would you like to restart Monitor now?"),
                      Buttons::YesNo, Icon::Question, Text(0, "Monitor Running")) == Answer::Yes;
    }
    return kSuccess;
}

std::string DiskSpaceRequired(std::int64_t maxAudits) {
    // Each audit counts as 90 bytes: 1,000,000 audits give 85.83 MB, and 20,000,000 give 1716.61,
    // shown as 1,716.61.
    const double megabytes = static_cast<double>(maxAudits) * 90.0 / 1048576.0;
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.2f", megabytes);
    const std::string plain = digits;
    // Thousands separators in the whole part, as "###,##0.00" shows them.
    const std::size_t whole = plain.find('.');
    std::string text;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // A comma goes before each digit whose distance to the decimal point is a multiple of
        // three; in 1716.61, whole is 4, so the comma goes before index 1.
        if (i > 0 && i < whole && (whole - i) % 3 == 0) text += ',';
        text += plain[i];
    }
    return Text(0, "Disk Space Required: ") + text + " MB";
}

}  // namespace tessera
