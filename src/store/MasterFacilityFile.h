#pragma once
// The master facility file (MastFac.mdf): the facilities of the installation by name and
// number. Names match without regard to case.

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tessera {

// Results of checking a facility against the master facility file.
enum MasterCheck : int {
    kMasterOk = 0,
    kMasterNameUsed = 1,
    kMasterNumberUsed = 2,
    kMasterMismatch = 3,
    kMasterFacilityCorrupt = 4,
    kMasterNotRegistered = 5,
    kMasterFileMissing = 6,
    kMasterError = 7,
    kMasterCancelled = 32755,
};

class MasterFacilityFile {
public:
    struct Entry {
        std::int32_t number;
        std::string name;
    };

    // Throws when the file is missing or cannot be opened.
    explicit MasterFacilityFile(const std::filesystem::path& file);
    ~MasterFacilityFile();

    // Every facility with a name, ordered by name.
    std::vector<Entry> Facilities() const;
    bool Contains(const std::string& name) const;
    // The new facility's number (largest + 1), or 0 when the name is registered already.
    std::int32_t Register(const std::string& name);
    // Registers a restored facility under its own number.
    void Add(const std::string& name, std::int32_t number);
    MasterCheck Check(const std::string& name, std::int32_t number) const;
    void Rename(const std::string& oldName, const std::string& newName);
    // Removes the facility's row and its Tarnex identifiers; returns its number (0 if none).
    std::int32_t Remove(const std::string& name);
    void ClearTarnexIds(std::int32_t facilityNumber);

private:
    std::unique_ptr<SQLite::Database> db_;
};

}  // namespace tessera
