#include "audit/AuditFileNames.h"

#include <algorithm>
#include <cctype>

#include "platform/TextUtil.h"

namespace tessera {
namespace fs = std::filesystem;

std::int64_t LeadingNumber(std::string_view text) {
    std::int64_t value = 0;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        if (value > 100000000000LL) break;  // far beyond any slot or door
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::int32_t AuditDoorNumber(const std::string& fileName) {
    const std::string middle = fileName.size() > 6 ? fileName.substr(6, 2) : "";
    const std::string last = fileName.size() >= 2 ? fileName.substr(fileName.size() - 2) : "";
    return static_cast<std::int32_t>(LeadingNumber(middle + last));
}

std::string DoorFileForAudit(std::string fileName) {
    std::replace(fileName.begin(), fileName.end(), 'A', 'D');
    return fileName;
}

std::string FacilityPrefix(std::int32_t facilityNumber) {
    const std::string padded = "000" + std::to_string(facilityNumber);
    return padded.substr(padded.size() - 3);
}

std::vector<fs::path> FilesWithExtensionLetter(const fs::path& folder, const std::string& prefix,
                                               char letter) {
    std::vector<fs::path> files;
    std::error_code error;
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

fs::path AuditArrayFile(const clsFacility& facility) {
    return facility.Paths().Export() / ("AuditArr." + FacilityPrefix(facility.FaciltyNumber));
}

}  // namespace tessera
