/*
 * Builds the process-wide facility object from the root paths and a clock. The export and backup
 * paths start from those roots, and the log file is chosen once. Later calls turn the current
 * FacilityName, LogFileName and ExportSetting into full paths. Log writes stamp each message with
 * the clock's current date and time.
 */
#include "base/Facility.h"

#include "base/LogFile.h"
#include "platform/Files.h"

namespace tessera {

clsFacility::clsFacility(RootPaths paths, const Clock& clock)
    : ExportPathNetwork(paths.Export().string()),
      ExportPathDevice(paths.Export().string()),
      BackupLocation(paths.Root().string()),
      TransferTool(paths.TransferTool().string()),
      paths_(std::move(paths)),
      clock_(clock) {
    LogFileName = ChooseLogFile(paths_.LogFiles());
}

std::filesystem::path clsFacility::WorkingFacilityNameAndPath() const {
    return paths_.FacilityDatabase(FacilityName);
}

std::filesystem::path clsFacility::EncryptedFaciltyNameAndPath() const {
    return paths_.StoredFacility(FacilityName);
}

std::filesystem::path clsFacility::LogFileWithPath() const { return paths_.LogFile(LogFileName); }

std::filesystem::path clsFacility::ExportPath() const {
    // An ExportSetting of 1 picks the device path and 2 picks the network path; any other value,
    // such as 0, falls back to the roots' export folder.
    switch (ExportSetting) {
        case 1:
            return ExportPathDevice;
        case 2:
            return ExportPathNetwork;
        default:
            return paths_.Export();
    }
}

void clsFacility::WriteLogEntry(const std::string& message) const { WriteLogEntries({message}); }

void clsFacility::WriteLogEntries(const std::vector<std::string>& messages) const {
    const OleDate now = clock_.Now();
    const std::string stamp = ShortDate(now) + " " + HoursMinutes(now) + " ";
    std::string lines;
    for (const auto& message : messages) {
        // Empty messages are dropped, so a vector that holds only empty strings leaves the log
        // file untouched.
        if (!message.empty()) lines += stamp + message + "\n";
    }
    if (!lines.empty()) AppendToExistingFile(LogFileWithPath(), lines);
}

}  // namespace tessera
