/*
 * Shared helpers for the two rights-copy operations: reading a door's facts, labelling a door for
 * the log, recomputing each door's user capacity from its stored property string, filtering the
 * target lists, and inserting one access right. Both operations call RefreshDoorCapacities before
 * reading any door facts, so their capacity checks use the values this file writes.
 */
#include "store/CopyRightsSupport.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>

#include "catalog/DeviceSpecFactory.h"
#include "store/RowValues.h"

namespace tessera {

// Returns nullopt when no Door row has this number; FunctionSupport is derived from the door type
// through types.
std::optional<DoorFacts> ReadDoorFacts(SQLite::Database& db, const clsDeviceTypes& types,
                                       std::int32_t door) {
    SQLite::Statement query(
        db,
        "SELECT DoorName, Type, CredentialSupport, UserCapacity FROM Door WHERE DoorNumber = ?");
    query.bind(1, door);
    if (!query.executeStep()) return std::nullopt;
    DoorFacts facts;
    facts.Number = door;
    facts.Name = TextOf(query.getColumn(0));
    facts.Type = IntOf(query.getColumn(1));
    facts.CredentialSupport = IntOf(query.getColumn(2));
    facts.FunctionSupport = types.GetFunctionSupport(facts.Type);
    facts.UserCapacity = IntOf(query.getColumn(3));
    return facts;
}

// Door 12 named "Lobby" becomes "#12 (Lobby)".
std::string DoorLabel(std::int32_t number, const std::string& name) {
    return "#" + std::to_string(number) + " (" + name + ")";
}

void RefreshDoorCapacities(SQLite::Database& db, const clsFacility& facility) {
    // The capacity field stands at a different place for each lock type.
    SQLite::Statement doors(db, "SELECT DoorNumber, Type, PropertyString FROM Door");
    SQLite::Statement update(db, "UPDATE Door SET UserCapacity = ? WHERE DoorNumber = ?");
    while (doors.executeStep()) {
        // For each door, a spec of the door's type is loaded with its property string, and the
        // spec's capacity is written back to that door's row.
        const auto lockSpec = MakeDeviceSpec(IntOf(doors.getColumn(1)), facility);
        lockSpec->SetPropertyString(TextOf(doors.getColumn(2)));
        update.bind(1, lockSpec->UserCapacity());
        update.bind(2, IntOf(doors.getColumn(0)));
        update.exec();
        update.reset();
    }
}

// Keeps the order of first appearance: with source 3, the targets {5, 3, 5, 7} become {5, 7}.
std::vector<std::int32_t> CopyTargets(std::int32_t source,
                                      const std::vector<std::int32_t>& targets) {
    std::vector<std::int32_t> kept;
    for (const std::int32_t target : targets) {
        if (target != source && std::find(kept.begin(), kept.end(), target) == kept.end()) {
            kept.push_back(target);
        }
    }
    return kept;
}

void AddRight(SQLite::Database& db, std::int32_t UserNumber, std::int32_t DoorNumber,
              std::int32_t CredNumber, const std::string& TZInfo) {
    // A new statement is prepared on each call; each call inserts one row and does no duplicate
    // check.
    SQLite::Statement insert(
        db, "INSERT INTO Access (UserNumber, DoorNumber, CredNumber, TZInfo) VALUES (?, ?, ?, ?)");
    insert.bind(1, UserNumber);
    insert.bind(2, DoorNumber);
    insert.bind(3, CredNumber);
    insert.bind(4, TZInfo);
    insert.exec();
}

}  // namespace tessera
