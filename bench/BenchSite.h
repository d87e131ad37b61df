#pragma once
// An installed root holding one new facility, open: where a benchmark fills its rows.

#include <filesystem>
#include <string>

#include "app/FacilityFiles.h"
#include "app/Installation.h"
#include "base/Settings.h"

namespace tessera::bench {

struct BenchSite {
    BenchSite(const std::filesystem::path& root, const Clock& clock, Ui& ui,
              const std::string& facilityName)
        : facility(RootPaths(root), clock), connection(facility), files(facility, connection, ui) {
        Install(facility);
        ReadSettings(facility, ui);
        files.CreateFacility(facilityName);
    }

    clsFacility facility;
    clsDBConnection connection;
    FacilityFiles files;
};

}  // namespace tessera::bench
