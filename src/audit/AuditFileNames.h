#pragma once
// Audit files are named after the door program file they answer: FFFGGGDD.Xnn, where X tells
// the kind (A unresolved, R resolved, J Palmgate QM) and DDnn is the door number.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Facility.h"

namespace tessera {

// The number read from characters 7 and 8 of the name followed by its last two characters.
std::int32_t AuditDoorNumber(const std::string& fileName);
// The door program file an unresolved audit file answers: every "A" becomes "D".
std::string DoorFileForAudit(std::string fileName);
// The facility number as three digits, as file names begin.
std::string FacilityPrefix(std::int32_t facilityNumber);
// Files of the folder whose names begin with the prefix and whose extension begins with the
// letter (either case), sorted by name.
std::vector<std::filesystem::path> FilesWithExtensionLetter(const std::filesystem::path& folder,
                                                            const std::string& prefix, char letter);
// Export/AuditArr.nnn: entries that could not be stored wait there.
std::string AuditArrayFileName(std::int32_t facilityNumber);
std::filesystem::path AuditArrayFile(const clsFacility& facility);

// The leading digits of a text after leading blanks, as a number (0 when none).
std::int64_t LeadingNumber(std::string_view text);

}  // namespace tessera
