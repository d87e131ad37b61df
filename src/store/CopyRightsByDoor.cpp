// Copying a door's access rights to other doors, with the log of every step.

#include <SQLiteCpp/Statement.h>

#include "store/AccessRightStore.h"
#include "store/CopyRightsSupport.h"
#include "store/DoorStore.h"
#include "store/NestedTransaction.h"
#include "store/RowValues.h"

namespace tessera {
namespace {

// One access right on the source door, with the credential's type and function and the owner's
// name.
struct SourceRight {
    std::int32_t UserNumber = 0;
    std::int32_t CredNumber = 0;
    std::string TZInfo;
    std::int32_t CredType = 0;
    std::int32_t CredFunction = 0;
    std::string Owner;  // "Last, First"
};

// Because the joins are inner joins, a right whose credential or owner row is missing is left out
// of the copy.
std::vector<SourceRight> ReadSourceRights(SQLite::Database& db, std::int32_t door) {
    SQLite::Statement query(
        db,
        "SELECT Access.UserNumber, Access.CredNumber, Access.TZInfo, Credential.CredType, "
        "Credential.CredFunction, tblUser.FirstName, tblUser.LastName FROM Credential "
        "JOIN Access ON Credential.CredUID = Access.CredNumber "
        "JOIN tblUser ON Credential.CredOwnersUID = tblUser.UserNumber "
        "WHERE Access.DoorNumber = ? ORDER BY Access.rowid");
    query.bind(1, door);
    std::vector<SourceRight> rights;
    while (query.executeStep()) {
        // The owner's name puts LastName (column 6) before FirstName (column 5).
        rights.push_back({IntOf(query.getColumn(0)), IntOf(query.getColumn(1)),
                          TextOf(query.getColumn(2)), IntOf(query.getColumn(3)),
                          IntOf(query.getColumn(4)),
                          TextOf(query.getColumn(6)) + ", " + TextOf(query.getColumn(5))});
    }
    return rights;
}

// When all three facts are equal, every source right is copied without checking each right.
bool SameKind(const DoorFacts& a, const DoorFacts& b) {
    return a.CredentialSupport == b.CredentialSupport && a.Type == b.Type &&
           a.FunctionSupport == b.FunctionSupport;
}

// Why the door cannot take the right, or "" when it can.
std::string Refusal(const DoorFacts& door, const SourceRight& right) {
    // Function is checked first, so when both checks fail, only the function reason is given; the
    // leading space lets the text follow the door label directly.
    if ((right.CredFunction & door.FunctionSupport) == 0) return " Function Support Not Compatible";
    if ((right.CredType & door.CredentialSupport) == 0) return " Credential Support Not Compatible";
    return "";
}

// A target number with no Door row is skipped without a log line; the operation has already
// cleared that door and passed it to MarkDoorsModified.
std::vector<DoorFacts> ReadTargetDoors(SQLite::Database& db, const clsDeviceTypes& types,
                                       const std::vector<std::int32_t>& targets,
                                       const CopyLog& log) {
    log("  Retrieve Credential Support for Target Doors");
    std::vector<DoorFacts> doors;
    for (const std::int32_t target : targets) {
        const auto facts = ReadDoorFacts(db, types, target);
        if (!facts) continue;
        doors.push_back(*facts);
        log("    Target Door " + DoorLabel(facts->Number, facts->Name) +
            ": Credential Support = " + std::to_string(facts->CredentialSupport) +
            "; Function Support = " + std::to_string(facts->FunctionSupport) +
            "; Type = " + std::to_string(facts->Type) +
            "; User Capacity = " + std::to_string(facts->UserCapacity));
    }
    return doors;
}

// Adds the rights the door takes while it has room; false when the door is not of the
// source's kind.
bool CopyToDoor(SQLite::Database& db, const DoorFacts& door, const DoorFacts& source,
                const std::vector<SourceRight>& rights, const CopyLog& log) {
    const std::string label = DoorLabel(door.Number, door.Name);
    const bool matches = SameKind(door, source);
    if (!matches) {
        log("  *** Source and Target Credential Type Mismatch Type = " + std::to_string(door.Type) +
            " Credential Support = " + std::to_string(door.CredentialSupport) +
            " Function Support = " + std::to_string(door.FunctionSupport));
    }
    std::int32_t added = 0;
    for (const SourceRight& right : rights) {
        const std::string refusal = matches ? "" : Refusal(door, right);
        if (!refusal.empty()) {
            log("    Target Door " + label + refusal + ": Credential #" +
                std::to_string(right.CredNumber) + " (" + right.Owner + ") NOT Added");
        } else if (added >= door.UserCapacity) {
            log("    Target Door " + label + " Capacity Exceeded = NOT Added");
        } else {
            AddRight(db, right.UserNumber, door.Number, right.CredNumber, right.TZInfo);
            ++added;
        }
    }
    log(std::to_string(added) + " Access Rights Added for Door " + label);
    // The result is false only for a door of a different kind; rights refused for lack of room do
    // not change it.
    return matches;
}

}  // namespace

// Replaces the rights of several doors with copies of one door's rights. The targets are marked
// and cleared first. Then each right is added where the door's kind or the right's credential fits
// and there is room, and every step is logged.
Status AccessRightStore::CopyRightsByDoor(std::int32_t SourceDoor,
                                          const std::vector<std::int32_t>& TargetDoors) {
    const CopyLog log = [this](const std::string& line) {
        connection_.Facility().WriteLogEntry(line);
    };
    const std::vector<std::int32_t> targets = CopyTargets(SourceDoor, TargetDoors);
    const std::string targetCount = std::to_string(targets.size());
    log("<<<<< BEGIN Copy Access Rights by Door <<<<<");
    log("  Source Door = #" + std::to_string(SourceDoor));
    log("  Target Doors = ");
    for (std::size_t i = 0; i < targets.size(); ++i) {
        log("    #" + std::to_string(i) + " = " + std::to_string(targets[i]));
    }
    log(targetCount + " Total Target Doors");

    return connection_.Run(
        "CopyRightsByDoor",
        [&](SQLite::Database& db) {
            NestedTransaction transaction(connection_);
            RefreshDoorCapacities(db, connection_.Facility());
            // All targets are passed with false before any right changes, including numbers that
            // have no Door row.
            DoorStore(connection_).MarkDoorsModified(targets, false);
            log("  Update Programming Status for " + targetCount + " Target Doors");
            // Every right on each target door is deleted, whatever the credential, before the copy
            // starts.
            SQLite::Statement clear(db, "DELETE FROM Access WHERE DoorNumber = ?");
            for (const std::int32_t door : targets) {
                clear.bind(1, door);
                clear.exec();
                clear.reset();
            }
            log("  Clear Access Rights for " + targetCount + " Target Doors");

            const clsDeviceTypes types;
            // A missing source door yields default-constructed facts, which are then logged and
            // compared as they are.
            const DoorFacts source = ReadDoorFacts(db, types, SourceDoor).value_or(DoorFacts{});
            log("  Source Door #" + std::to_string(SourceDoor) +
                ": Function Support = " + std::to_string(source.FunctionSupport) +
                "; Credential Support = " + std::to_string(source.CredentialSupport) +
                "; Type = " + std::to_string(source.Type));
            const std::vector<DoorFacts> doors = ReadTargetDoors(db, types, targets, log);

            // Since CopyTargets removed the source from the list, the clearing above never touched
            // the source's rights, and they are read intact here.
            const std::vector<SourceRight> rights = ReadSourceRights(db, SourceDoor);
            log(std::to_string(rights.size()) + " Access Records Found for Source Door #" +
                std::to_string(SourceDoor));
            for (const SourceRight& right : rights) {
                log("    Source Credential #" + std::to_string(right.CredNumber) + " (" +
                    right.Owner + "): Type = " + std::to_string(right.CredType) + "; Function = " +
                    std::to_string(right.CredFunction) + "; Time Zones = " + right.TZInfo);
            }

            log("  BEGIN Copy of Access Rights");
            std::vector<DoorFacts> mismatched;
            for (const DoorFacts& door : doors) {
                if (!CopyToDoor(db, door, source, rights, log)) mismatched.push_back(door);
            }
            // The commit comes before the summary lines, so the summary describes changes that are
            // already stored.
            transaction.commit();

            log(std::to_string(doors.size()) + " Target Doors Processed");
            if (!mismatched.empty()) {
                log("  *** " + std::to_string(mismatched.size()) +
                    " Target Doors Did NOT Match the Source Type & Function & Some Access Rights "
                    "Were Not Added");
                for (const DoorFacts& door : mismatched) {
                    log("    Door " + DoorLabel(door.Number, door.Name));
                }
            }
            return kSuccess;
        },
        true);
}

}  // namespace tessera
