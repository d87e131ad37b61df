/*
 * Derives door numbers, door file names and facility prefixes from audit file names. It also lists
 * a folder's audit files of one kind and names the audit array file.
 */
#include "audit/AuditFileNames.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "platform/TextUtil.h"

namespace tessera {
namespace fs = std::filesystem;

std::int64_t LeadingNumber(std::string_view text) {
    // For example, " 12ab" gives 12, "ab" gives 0, and twenty nines give the largest 64-bit value.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    const std::string_view digits = text.substr(0, text.find_first_not_of("0123456789"));
    if (digits.empty()) return 0;
    // Digits beyond 64 bits are far beyond any slot or door.
    return ParseInteger<std::int64_t>(digits).value_or(std::numeric_limits<std::int64_t>::max());
}

std::int32_t AuditDoorNumber(const std::string& fileName) {
    // For example, 00100203.A15 gives "03" and "15", read together as 315; a name of six
    // characters or fewer has no middle part.
    const std::string middle = fileName.size() > 6 ? fileName.substr(6, 2) : "";
    const std::string last = fileName.size() >= 2 ? fileName.substr(fileName.size() - 2) : "";
    return static_cast<std::int32_t>(LeadingNumber(middle + last));
}

std::string DoorFileForAudit(std::string fileName) {
    std::replace(fileName.begin(), fileName.end(), 'A', 'D');
    return fileName;
}

std::string FacilityPrefix(std::int32_t facilityNumber) {
    // 7 gives 007, while numbers above 999 keep only their last three digits, so 1234 gives 234.
    const std::string padded = "000" + std::to_string(facilityNumber);
    return padded.substr(padded.size() - 3);
}

std::vector<fs::path> FilesWithExtensionLetter(const fs::path& folder, const std::string& prefix,
                                               char letter) {
    std::vector<fs::path> files;
    std::error_code error;
    // A folder that cannot be read gives an empty list. The letter is compared with the
    // upper-cased first extension letter, so callers must pass it in upper case.
    for (const auto& item : fs::directory_iterator(folder, error)) {
        const std::string name = item.path().filename().string();
        const auto dot = name.rfind('.');
        if (!item.is_regular_file(error) || dot == std::string::npos || dot + 1 >= name.size() ||
            !IEquals(name.substr(0, prefix.size()), prefix) ||
            std::toupper(static_cast<unsigned char>(name[dot + 1])) != letter) {
            continue;
        }
        files.push_back(item.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string AuditArrayFileName(std::int32_t facilityNumber) {
    return "AuditArr." + FacilityPrefix(facilityNumber);
}

fs::path AuditArrayFile(const clsFacility& facility) {
    return facility.Paths().Export() / AuditArrayFileName(facility.FaciltyNumber);
}

}  // namespace tessera
