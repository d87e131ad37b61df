// Copying a credential's access rights to other credentials, with the log of every step.

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <map>

#include "store/AccessRightStore.h"
#include "store/CopyRightsSupport.h"
#include "store/DoorStore.h"
#include "store/NestedTransaction.h"
#include "store/RowValues.h"

namespace tessera {
namespace {

// A source right with the door it opens.
struct DoorRight {
    // The door's facts; FunctionSupport is derived from the door type and is not read from the
    // row.
    DoorFacts Door;
    // Time-zone text copied unchanged into every right made from this one.
    std::string TZInfo;
};

// One credential to copy onto, with its owner's number and name.
struct TargetCredential {
    std::int32_t CredUID = 0;
    std::int32_t OwnerUID = 0;
    std::int32_t Type = 0;
    std::int32_t Function = 0;
    std::string Owner;  // "Last, First"
};

// The source credential's rights in the order they were inserted, leaving out doors whose Type is
// kMechanical; each door's function support comes from types, keyed by the door type.
std::vector<DoorRight> ReadSourceRights(SQLite::Database& db, const clsDeviceTypes& types,
                                        std::int32_t credential) {
    SQLite::Statement query(db,
                            "SELECT Door.CredentialSupport, Access.DoorNumber, Access.TZInfo, "
                            "Door.UserCapacity, Door.Type, Door.DoorName FROM Door "
                            "JOIN Access ON Door.DoorNumber = Access.DoorNumber "
                            "WHERE Access.CredNumber = ? AND Door.Type <> ? ORDER BY Access.rowid");
    query.bind(1, credential);
    query.bind(2, static_cast<int>(kMechanical));
    std::vector<DoorRight> rights;
    while (query.executeStep()) {
        DoorRight right;
        right.Door.CredentialSupport = IntOf(query.getColumn(0));
        right.Door.Number = IntOf(query.getColumn(1));
        right.TZInfo = TextOf(query.getColumn(2));
        right.Door.UserCapacity = IntOf(query.getColumn(3));
        right.Door.Type = IntOf(query.getColumn(4));
        right.Door.Name = TextOf(query.getColumn(5));
        right.Door.FunctionSupport = types.GetFunctionSupport(right.Door.Type);
        rights.push_back(std::move(right));
    }
    return rights;
}

// The inner join with tblUser means that a credential whose owner row is missing is reported as
// not found, the same as a credential that does not exist.
std::optional<TargetCredential> ReadCredential(SQLite::Database& db, std::int32_t credential) {
    SQLite::Statement query(db,
                            "SELECT CredUID, CredOwnersUID, CredType, CredFunction, LastName, "
                            "FirstName FROM Credential JOIN tblUser "
                            "ON Credential.CredOwnersUID = tblUser.UserNumber WHERE CredUID = ?");
    query.bind(1, credential);
    if (!query.executeStep()) return std::nullopt;
    // The owner's name is built from LastName (column 4) and then FirstName (column 5).
    return TargetCredential{IntOf(query.getColumn(0)), IntOf(query.getColumn(1)),
                            IntOf(query.getColumn(2)), IntOf(query.getColumn(3)),
                            TextOf(query.getColumn(4)) + ", " + TextOf(query.getColumn(5))};
}

// The LEFT JOIN with COUNT(CredNumber) lists every door, with 0 for a door that has no rights, so
// the map covers each door in the table.
std::map<std::int32_t, std::int32_t> RightsPerDoor(SQLite::Database& db) {
    SQLite::Statement query(db,
                            "SELECT Door.DoorNumber, COUNT(CredNumber) FROM Door LEFT JOIN Access "
                            "ON Access.DoorNumber = Door.DoorNumber GROUP BY Door.DoorNumber");
    std::map<std::int32_t, std::int32_t> counts;
    while (query.executeStep()) counts[IntOf(query.getColumn(0))] = IntOf(query.getColumn(1));
    return counts;
}

// Why the door cannot take the credential, or "" when it can.
std::string Refusal(const TargetCredential& target, const DoorFacts& door) {
    // Each test needs at least one shared bit: a Function of 6 against a FunctionSupport of 4
    // fits, and against 1 it does not.
    const bool functionFits = (target.Function & door.FunctionSupport) != 0;
    const bool typeFits = (target.Type & door.CredentialSupport) != 0;
    if (!functionFits && !typeFits) return "Function Support & Type";
    if (!functionFits) return "Function Support";
    if (!typeFits) return "Type";
    return "";
}

// A linear search keeps the items in first-seen order; the cost grows with the square of the list
// length.
template <typename T>
void AddOnce(std::vector<T>& list, const T& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

std::vector<TargetCredential> FindTargets(SQLite::Database& db,
                                          const std::vector<std::int32_t>& numbers,
                                          const CopyLog& log) {
    std::vector<TargetCredential> targets;
    // i counts positions in the requested list, so a missing credential leaves a gap in the logged
    // "Target Credential #" indexes.
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const auto target = ReadCredential(db, numbers[i]);
        if (!target) {
            log("  Credential #" + std::to_string(numbers[i]) + " NOT Found");
            continue;
        }
        targets.push_back(*target);
        log("    Target Credential #" + std::to_string(i) + ": Credentual #" +
            std::to_string(target->CredUID) + " (" + target->Owner + ")" + "; Credential Type = " +
            std::to_string(target->Type) + "; Function Type = " + std::to_string(target->Function));
    }
    return targets;
}

// Removes the targets' rights except those on mechanical locks, which follow from keyways;
// gives the doors that lost a right.
std::vector<std::int32_t> ClearTargetRights(SQLite::Database& db,
                                            const std::vector<TargetCredential>& targets,
                                            const CopyLog& log) {
    std::vector<std::int32_t> changedDoors;
    SQLite::Statement existing(db,
                               "SELECT Access.rowid, Door.DoorNumber, Door.Type, Door.DoorName "
                               "FROM Access JOIN Door ON Door.DoorNumber = Access.DoorNumber "
                               "WHERE Access.CredNumber = ? ORDER BY Access.rowid");
    SQLite::Statement remove(db, "DELETE FROM Access WHERE rowid = ?");
    for (const TargetCredential& target : targets) {
        // The one SELECT is bound again for each target and reset after its rows run out, so that
        // it can be reused for the next target.
        existing.bind(1, target.CredUID);
        while (existing.executeStep()) {
            const std::int32_t door = IntOf(existing.getColumn(1));
            if (IntOf(existing.getColumn(2)) == kMechanical) {
                log("  Skip Door " + DoorLabel(door, TextOf(existing.getColumn(3))) +
                    " = Mechanical");
                continue;
            }
            // Deleting by rowid removes exactly the row just read, even when a credential holds
            // several rights on the same door.
            remove.bind(1, existing.getColumn(0).getInt64());
            remove.exec();
            remove.reset();
            // A door that loses several rights is still recorded only once.
            AddOnce(changedDoors, door);
        }
        existing.reset();
    }
    return changedDoors;
}

// counts is taken by non-const reference because operator[] inserts a zero entry for a door that
// is not in the map.
void LogShortfalls(const std::vector<TargetCredential>& mismatched,
                   const std::vector<DoorFacts>& fullDoors,
                   std::map<std::int32_t, std::int32_t>& counts, const CopyLog& log) {
    if (!mismatched.empty()) {
        log("  *** " + std::to_string(mismatched.size()) +
            " Target Credentials Did NOT Match the Source Type & Function & Some Access Rights "
            "Were Not Added");
        for (const TargetCredential& target : mismatched) {
            log("    Credential #" + std::to_string(target.CredUID) + ": Type = " +
                std::to_string(target.Type) + "; Function = " + std::to_string(target.Function));
        }
    }
    if (!fullDoors.empty()) {
        log("  *** " + std::to_string(fullDoors.size()) +
            " Target Doors Did NOT Match the Source Type & Function & Some Access Rights Were "
            "Not Added");
        for (const DoorFacts& door : fullDoors) {
            log("    Door #" + std::to_string(door.Number) +
                "; Capacity = " + std::to_string(door.UserCapacity) +
                "; Access Count = " + std::to_string(counts[door.Number]));
        }
    }
}

}  // namespace

// Copies one credential's rights to several credentials. First it clears each target's rights on
// doors that are not mechanical. Then it gives each target the source's rights, checking
// compatibility and door capacity, and logs every step.
Status AccessRightStore::CopyRightsByCredential(
    std::int32_t SourceCredential, const std::vector<std::int32_t>& TargetCredentials) {
    const CopyLog log = [this](const std::string& line) {
        connection_.Facility().WriteLogEntry(line);
    };
    // The source itself and any repeated numbers are dropped; the order of first appearance is
    // kept.
    const std::vector<std::int32_t> targetNumbers =
        CopyTargets(SourceCredential, TargetCredentials);
    log(">>>>> START Copy Access Rights By Credential <<<<<");
    log("  Source Credential = #" + std::to_string(SourceCredential));
    log("  Target Credentials: ");
    for (std::size_t i = 0; i < targetNumbers.size(); ++i) {
        log("    #" + std::to_string(i) + " = " + std::to_string(targetNumbers[i]));
    }
    const std::string end = "<<<<< END Copy Access Rights By Credential <<<<<";

    return connection_.Run(
        "CopyRightsByCredential",
        [&](SQLite::Database& db) {
            // Every database write below happens between the creation of this transaction and its
            // commit().
            NestedTransaction transaction(connection_);
            // Capacities are recomputed before anything is read, so the capacity test below uses
            // each lock's current settings.
            RefreshDoorCapacities(db, connection_.Facility());
            const clsDeviceTypes types;
            const std::vector<DoorRight> rights = ReadSourceRights(db, types, SourceCredential);
            log(std::to_string(rights.size()) +
                " Total Source Door Rights (Mechanical Doors Filtered Out)");
            for (std::size_t i = 0; i < rights.size(); ++i) {
                const DoorFacts& door = rights[i].Door;
                log("    Source Item #" + std::to_string(i) + ": Door " +
                    DoorLabel(door.Number, door.Name) +
                    "; Credential Support = " + std::to_string(door.CredentialSupport) +
                    "; Function Support = " + std::to_string(door.FunctionSupport));
            }
            // The source's own type and function. When the source credential is missing, both are
            // 0, so any target whose type or function is nonzero counts as mismatched.
            SQLite::Statement sourceKind(
                db, "SELECT CredType, CredFunction FROM Credential WHERE CredUID = ?");
            sourceKind.bind(1, SourceCredential);
            const bool sourceFound = sourceKind.executeStep();
            const std::int32_t sourceType = sourceFound ? IntOf(sourceKind.getColumn(0)) : 0;
            const std::int32_t sourceFunction = sourceFound ? IntOf(sourceKind.getColumn(1)) : 0;

            const std::vector<TargetCredential> targets = FindTargets(db, targetNumbers, log);
            // With no target found, the operation returns before anything is cleared or committed,
            // and still reports success.
            if (targets.empty()) {
                log("  No Credentials Found");
                log(end);
                return kSuccess;
            }

            // The targets' old rights are removed before the doors are counted, so the capacity
            // test sees the room they freed; changedDoors starts with the doors that lost a right.
            std::vector<std::int32_t> changedDoors = ClearTargetRights(db, targets, log);
            std::map<std::int32_t, std::int32_t> counts = RightsPerDoor(db);

            log("  BEGIN Access Rights Assignment");
            std::vector<TargetCredential> mismatched;
            std::vector<DoorFacts> fullDoors;
            for (const TargetCredential& target : targets) {
                // Exact equality with the source skips the per-door compatibility test; a
                // mismatched target is checked against each door by Refusal.
                const bool matches = target.Type == sourceType && target.Function == sourceFunction;
                if (!matches) {
                    log("  *** Source & Target Function/Credential Mismatch");
                    log("    Source Credential #" + std::to_string(SourceCredential) +
                        "; Type = " + std::to_string(sourceType) +
                        ";Function = " + std::to_string(sourceFunction));
                    mismatched.push_back(target);
                }
                for (const DoorRight& right : rights) {
                    const DoorFacts& door = right.Door;
                    const std::string refusal = matches ? "" : Refusal(target, door);
                    if (!refusal.empty()) {
                        log("  Target Credential " + refusal + " Incompatible With Door #" +
                            std::to_string(door.Number) + " - Rights Not Copied");
                    } else if (counts[door.Number] >= door.UserCapacity) {
                        log("    Target Door " + DoorLabel(door.Number, door.Name) +
                            " Capacity Exceeded - Rights Not Copied");
                        if (std::none_of(
                                fullDoors.begin(), fullDoors.end(),
                                [&](const DoorFacts& d) { return d.Number == door.Number; }))
                            fullDoors.push_back(door);
                    } else {
                        // The new right belongs to the target credential's owner and takes the
                        // source right's time-zone text.
                        AddRight(db, target.OwnerUID, door.Number, target.CredUID, right.TZInfo);
                        ++counts[door.Number];
                        AddOnce(changedDoors, door.Number);
                    }
                }
            }
            // Passes every door that lost or gained a right to MarkDoorsModified, inside the same
            // transaction.
            DoorStore(connection_).MarkDoorsModified(changedDoors, true);
            transaction.commit();

            log(end);
            // The shortfall summary is logged after the END line; its access counts include the
            // rights added here.
            LogShortfalls(mismatched, fullDoors, counts, log);
            return kSuccess;
        },
        true);
}

}  // namespace tessera
