#include "model/DoorStatus.h"

#include <chrono>
#include <cstdio>

#include "base/Ini.h"
#include "platform/Clock.h"
#include "platform/ProcessRunner.h"
#include "platform/ProgrammerDrive.h"
#include "platform/TextUtil.h"
#include "store/DoorStore.h"

namespace tessera {
namespace {

// Twelve digits at most.
constexpr std::uint64_t kLatestSeconds = 999'999'999'999;
constexpr const char* kLogDateKey = "FerryLogDate";

// A file time as seconds since 1970 with nine decimals: a form that does not depend on the
// file clock of one C library, so it keeps its meaning on another machine.
std::string TimeStamp(std::filesystem::file_time_type time) {
    const auto sinceEpoch = std::chrono::file_clock::to_sys(time).time_since_epoch();
    const auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
    const auto nanoseconds =
        std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch - seconds);
    char text[48];
    std::snprintf(text, sizeof text, "%lld.%09lld", static_cast<long long>(seconds.count()),
                  static_cast<long long>(nanoseconds.count()));
    return text;
}

// Earlier stamps were the file clock's raw count of nanoseconds, without a decimal point.
std::string StampInCurrentForm(const std::string& stored) {
    if (stored.find('.') != std::string::npos) return stored;
    const auto raw = ParseInteger<std::int64_t>(stored);
    if (!raw) return stored;
    return TimeStamp(std::filesystem::file_time_type(
        std::chrono::duration_cast<std::filesystem::file_time_type::duration>(
            std::chrono::nanoseconds(*raw))));
}

}  // namespace

std::string DoorKey(std::int32_t facilityNumber, std::int32_t doorNumber) {
    char key[32];
    std::snprintf(key, sizeof key, "F%03d-G001-P%04d", facilityNumber % 1000, doorNumber % 10000);
    return key;
}

std::optional<OleDate> FerryLogDate(const std::string& value) {
    const auto seconds =
        ParseInteger<std::uint64_t>(Trim(std::string_view(value).substr(0, value.find(','))));
    if (!seconds || *seconds > kLatestSeconds) return std::nullopt;
    // The log counts from 1970 in UTC; the doors' dates are local, as the clock gives them.
    return LocalDateOfUnixSeconds(static_cast<std::int64_t>(*seconds));
}

namespace {

// With the programmer in use, the transfer tool first reads the programmer's own logs.
void ImportProgrammerLogs(const clsFacility& facility) {
    if (!facility.UseQUIP) return;
    const auto drive = FindProgrammerDrive(facility.ProgrammerPath);
    if (!drive) return;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(*drive, error)) {
        if (IEquals(entry.path().extension().string(), ".log")) {
            RunAndWait(facility.TransferTool, {"/w", "/sp" + drive->string(), "/i"},
                       facility.ExportPath());
            return;
        }
    }
}

}  // namespace

void UpdateDoorProgrammedStatus(clsDBConnection& connection) {
    if (!connection.IsOpen()) return;
    const clsFacility& facility = connection.Facility();
    ImportProgrammerLogs(facility);
    const auto log = facility.ExportPath() / "Ferry.log";
    std::error_code error;
    if (!std::filesystem::is_regular_file(log, error)) return;
    INI settings(facility.Paths().SettingsFile());
    const std::string stamp = TimeStamp(std::filesystem::last_write_time(log));
    const std::string stored = settings.KeyGet("Settings", kLogDateKey, "");
    const bool seen = StampInCurrentForm(stored) == stamp;
    if (seen && stored == stamp) return;
    try {
        settings.KeySave(stamp, "Settings", kLogDateKey);
    } catch (const std::exception&) {
        // The log is still read; it is read again next time.
    }
    if (seen) return;
    const auto programmed = INI(log).SectionValues("Programmed Locks");
    std::vector<std::int32_t> doors;
    if (DoorStore(connection).GetDoorNumbers(doors) != kSuccess) return;
    for (const std::int32_t door : doors) {
        const auto entry = programmed.find(ToLowerAscii(DoorKey(facility.FaciltyNumber, door)));
        if (entry == programmed.end()) continue;
        auto date = FerryLogDate(entry->second);
        if (!date) continue;
        // The log counts whole seconds, the door's dates do not: a lock programmed in the second
        // its file was written was programmed with that file, not before it.
        OleDate exported = 0;
        if (DoorStore(connection).GetDoorLastExportDate(door, exported) == kSuccess &&
            exported > *date && exported < *date + 1.0 / 86400.0) {
            date = exported;
        }
        OleDate stored = 0;
        if (DoorStore(connection).GetDoorLastProgrammedDate(door, stored) == kSuccess &&
            stored != *date)
            DoorStore(connection).SetDoorLastProgrammedDate(door, *date);
    }
}

}  // namespace tessera
