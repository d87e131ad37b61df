// Access rights: the Access rows with the door, credential and owner they join.

#include <SQLiteCpp/Statement.h>

#include "catalog/DeviceTypes.h"
#include "store/AccessRightStore.h"
#include "store/DoorStore.h"
#include "store/NestedTransaction.h"
#include "store/PersonName.h"
#include "store/RowValues.h"

namespace tessera {
namespace {

// Inner joins: a right whose door, credential or owner row is missing is returned by no read. The
// text ends in a space so the callers can append their WHERE and ORDER BY.
constexpr const char* kJoinedRightsSql =
    "SELECT Door.DoorName, Door.Type, Door.CredentialSupport, Access.DoorNumber, "
    "Access.CredNumber, Access.TZInfo, Credential.CredFunction, Credential.CredValue, "
    "Credential.CredPlusPin, Credential.CredType, Credential.CredOther, tblUser.FirstName, "
    "tblUser.LastName, tblUser.PersonInitial, tblUser.Address1, tblUser.\"Group\", "
    "tblUser.UserNumber, tblUser.ActivationDate, tblUser.ExpirationDate "
    "FROM Door JOIN Access ON Door.DoorNumber = Access.DoorNumber "
    "JOIN Credential ON Access.CredNumber = Credential.CredUID "
    "JOIN tblUser ON Credential.CredOwnersUID = tblUser.UserNumber ";

// Columns are read by name, so the column order of the query does not matter; the full name is
// built from the three name parts rather than read.
clsAccessRight ReadRight(SQLite::Statement& row) {
    clsAccessRight r;
    r.CredID = IntOf(row.getColumn("CredNumber"));
    r.doorID = IntOf(row.getColumn("DoorNumber"));
    r.timeZone = TextOf(row.getColumn("TZInfo"));
    r.PersonLastName = TextOf(row.getColumn("LastName"));
    r.PersonFirstName = TextOf(row.getColumn("FirstName"));
    r.PersonMI = TextOf(row.getColumn("PersonInitial"));
    r.PersonFullName = PersonDisplayName(r.PersonLastName, r.PersonFirstName, r.PersonMI);
    r.PersonActivation = DateOf(row.getColumn("ActivationDate"));
    r.PersonExpiration = DateOf(row.getColumn("ExpirationDate"));
    // The column is quoted in the SQL because Group is a keyword, and is looked up here by its
    // bare name.
    r.PersonGroupName = TextOf(row.getColumn("Group"));
    r.Address1 = TextOf(row.getColumn("Address1"));
    r.UserNumber = IntOf(row.getColumn("UserNumber"));
    r.CredentialType = IntOf(row.getColumn("CredType"));
    r.CredentialValue = TextOf(row.getColumn("CredValue"));
    r.CredentialPlusPin = TextOf(row.getColumn("CredPlusPin"));
    r.CredentialOther = TextOf(row.getColumn("CredOther"));
    r.CredentialFunction = IntOf(row.getColumn("CredFunction"));
    r.DoorType = IntOf(row.getColumn("Type"));
    r.DoorName = TextOf(row.getColumn("DoorName"));
    r.DoorCredSupport = IntOf(row.getColumn("CredentialSupport"));
    return r;
}

// Counts the Access rows of the door directly, so rights whose credential or owner is missing are
// counted too.
std::int32_t RightsOfDoor(SQLite::Database& db, std::int32_t door) {
    SQLite::Statement count(db, "SELECT COUNT(*) FROM Access WHERE DoorNumber = ?");
    count.bind(1, door);
    count.executeStep();
    return IntOf(count.getColumn(0));
}

}  // namespace

// Only CredID and doorID of the argument are used as the key; on a hit the whole record is
// overwritten from the joined row, on a miss it stays as it was.
Status AccessRightStore::GetAccessRight(clsAccessRight& MyAccessRight) {
    return connection_.Run("GetAccessRight", [&](SQLite::Database& db) {
        SQLite::Statement query(db, std::string(kJoinedRightsSql) +
                                        "WHERE Access.CredNumber = ? AND Access.DoorNumber = ?");
        query.bind(1, MyAccessRight.CredID);
        query.bind(2, MyAccessRight.doorID);
        if (!query.executeStep()) return errNotFound;
        MyAccessRight = ReadRight(query);
        return kSuccess;
    });
}

// An update is tried first; a new right is inserted only when no row matched, with the checks and
// the insert in one transaction.
Status AccessRightStore::SaveAccessRight(const clsAccessRight& MyAccessRight) {
    return connection_.Run("SaveAccessRight", [&](SQLite::Database& db) {
        NestedTransaction transaction(connection_);
        SQLite::Statement update(
            db, "UPDATE Access SET TZInfo = ? WHERE DoorNumber = ? AND CredNumber = ?");
        update.bind(1, MyAccessRight.timeZone);
        update.bind(2, MyAccessRight.doorID);
        update.bind(3, MyAccessRight.CredID);
        // exec returns the rows matched, also when TZInfo already had this value, so zero means
        // the right does not exist yet.
        if (update.exec() == 0) {
            // A right of a credential that does not exist would hold a place at the door.
            SQLite::Statement credential(db, "SELECT 1 FROM Credential WHERE CredUID = ?");
            credential.bind(1, MyAccessRight.CredID);
            if (!credential.executeStep()) return errNotFound;
            // The status of IsDoorFull is passed back as is; full only decides once that call
            // succeeded.
            bool full = true;
            if (const Status status = DoorStore(connection_).IsDoorFull(MyAccessRight.doorID, full);
                status != kSuccess)
                return status;
            if (full) return errCapacityExceeded;
            // The owner is kept with the right, as the reports and door files expect.
            SQLite::Statement insert(
                db,
                "INSERT INTO Access (DoorNumber, CredNumber, TZInfo, UserNumber) VALUES (?, ?, ?, "
                "(SELECT CredOwnersUID FROM Credential WHERE CredUID = ?))");
            insert.bind(1, MyAccessRight.doorID);
            insert.bind(2, MyAccessRight.CredID);
            insert.bind(3, MyAccessRight.timeZone);
            insert.bind(4, MyAccessRight.CredID);
            insert.exec();
        }
        // For an existing right only TZInfo changes; the other fields of the argument are ignored.
        transaction.commit();
        return kSuccess;
    });
}

Status AccessRightStore::DeleteAccessRight(const clsAccessRight& MyAccessRight) {
    return connection_.Run("DeleteAccessRight", [&](SQLite::Database& db) {
        NestedTransaction transaction(connection_);
        SQLite::Statement remove(db, "DELETE FROM Access WHERE DoorNumber = ? AND CredNumber = ?");
        remove.bind(1, MyAccessRight.doorID);
        remove.bind(2, MyAccessRight.CredID);
        // The door is marked modified even when no row was deleted.
        const bool removed = remove.exec() > 0;
        DoorStore(connection_).MarkDoorsModified({MyAccessRight.doorID}, false);
        transaction.commit();
        // A Tarnex door without rights cannot be programmed; the window warns about it.
        if (removed && MyAccessRight.DoorType == kTarnexLock &&
            RightsOfDoor(db, MyAccessRight.doorID) == 0) {
            return errLastTarnexRight;
        }
        return kSuccess;
    });
}

// keyColumn and order are spliced into the SQL text and come only from the two callers' literals;
// the key and the group are bound as parameters, and the group is compared without regard to case.
Status AccessRightStore::ReadRights(std::vector<clsAccessRight>& rights, const char* operation,
                                    const char* keyColumn, std::int32_t key,
                                    const std::string& group, const char* order) {
    return connection_.Run(operation, [&](SQLite::Database& db) {
        std::string sql = std::string(kJoinedRightsSql) + "WHERE " + keyColumn + " = ?";
        if (!group.empty()) sql += " AND tblUser.\"Group\" = ? COLLATE NOCASE";
        SQLite::Statement query(db, sql + " ORDER BY " + order);
        query.bind(1, key);
        if (!group.empty()) query.bind(2, group);
        std::vector<clsAccessRight> read;
        while (query.executeStep()) read.push_back(ReadRight(query));
        // rights is assigned only after every row was read, so a failure part way through leaves
        // the caller's vector as it was.
        rights = std::move(read);
        return kSuccess;
    });
}

Status AccessRightStore::GetRightsByCredential(std::vector<clsAccessRight>& rights,
                                               std::int32_t CredentialUID,
                                               const std::string& GroupFilter) {
    // Sorted by door name without regard to case, so "lobby" and "Lobby" sort together.
    return ReadRights(rights, "GetRightsByCredential", "Access.CredNumber", CredentialUID,
                      GroupFilter, "Door.DoorName COLLATE NOCASE");
}

Status AccessRightStore::GetRightsByDoor(std::vector<clsAccessRight>& rights, std::int32_t DoorUID,
                                         const std::string& UserGroup) {
    // In the order the rights were given: door files number their users this way.
    return ReadRights(rights, "GetRightsByDoor", "Access.DoorNumber", DoorUID, UserGroup,
                      "Access.rowid");
}

}  // namespace tessera
