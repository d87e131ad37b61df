#pragma once
// What the two copy operations of access rights share: the doors' facts, the capacity
// refresh, the target list and the rows they add.

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalog/DeviceTypes.h"

namespace tessera {

class clsFacility;

// Writes one line to the program log.
using CopyLog = std::function<void(const std::string&)>;

struct DoorFacts {
    std::int32_t Number = 0;
    std::string Name;
    std::int32_t Type = 0;
    std::int32_t CredentialSupport = 0;
    std::int32_t FunctionSupport = 0;
    std::int32_t UserCapacity = 0;
};

std::optional<DoorFacts> ReadDoorFacts(SQLite::Database& db, const clsDeviceTypes& types,
                                       std::int32_t door);
// "#n (name)" as the copy log names a door.
std::string DoorLabel(std::int32_t number, const std::string& name);

// Sets every door's UserCapacity from the capacity field of its type's property string.
void RefreshDoorCapacities(SQLite::Database& db, const clsFacility& facility);

// The targets without repeats and without the source, which keeps its own rights.
std::vector<std::int32_t> CopyTargets(std::int32_t source,
                                      const std::vector<std::int32_t>& targets);

void AddRight(SQLite::Database& db, std::int32_t UserNumber, std::int32_t DoorNumber,
              std::int32_t CredNumber, const std::string& TZInfo);

}  // namespace tessera
