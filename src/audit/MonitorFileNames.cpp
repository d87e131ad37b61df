/*
 * Builds every monitor path from one stem, the export folder plus "Monitor-" and the facility
 * prefix, so the six files differ only in extension; MonitorTakenFileName gives the taken file's
 * name from a number alone.
 */
#include "audit/MonitorFileNames.h"

#include "audit/AuditFileNames.h"

namespace tessera {

std::string MonitorTakenFileName(std::int32_t facilityNumber) {
    return "Monitor-" + FacilityPrefix(facilityNumber) + ".taken";
}

MonitorFiles MonitorFilesOf(const clsFacility& facility) {
    const auto stem = facility.ExportPath() / ("Monitor-" + FacilityPrefix(facility.FaciltyNumber));
    const auto with = [&](const char* extension) { return stem.string() + extension; };
    return {with(".evt"), with(".taken"), with(".doors"),
            with(".pid"), with(".log"),   with(".kept")};
}

}  // namespace tessera
