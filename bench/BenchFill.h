/*
 * Fills a facility's tables with plain SQL for the benchmarks. FillSite writes doors, one person
 * with one card per number, and a fixed spread of rights. FillOldAudits adds earlier audit rows.
 * ProgrammedDoors saves each door's user list and returns the same doors for the lock simulator.
 * Each function expects an open database whose schema already holds these tables.
 */
#pragma once
// Rows that several benchmarks fill a facility with, written straight into its tables.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <string>
#include <vector>

#include "platform/OleDate.h"
#include "programming/DoorProgramFile.h"
#include "sim/AuditTrails.h"
#include "testing/ScriptedUi.h"

namespace tessera::bench {

// Progress costs nothing here, so that only the work is timed.
class QuietUi : public ScriptedUi {
public:
    void Progress(const std::string&, double) override {}
};

// Doors of one lock type, people with one card each, and rightsPerDoor rights on every door.
inline void FillSite(SQLite::Database& db, const std::string& propertyString, int doors, int people,
                     int rightsPerDoor) {
    // One explicit transaction wraps every insert below, so the rows are committed once at COMMIT
    // rather than one statement at a time.
    db.exec("BEGIN");
    SQLite::Statement door(
        db,
        "INSERT INTO Door (DoorName, Type, CredentialSupport, PropertyString, UserCapacity, "
        "LastModified) VALUES (printf('Door%04d', ?), 1, 15, ?, 5000, 1)");
    // Door number d fills the name, so door 7 becomes Door0007. Resetting after each run lets the
    // one prepared statement be bound again.
    for (int d = 1; d <= doors; ++d) {
        door.bind(1, d);
        door.bind(2, propertyString);
        door.exec();
        door.reset();
    }
    // A recursive count from 1 to people makes one person per number. The count always yields 1,
    // so a people of 0 still adds one person.
    db.exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(people) +
        ") INSERT INTO tblUser (FirstName, LastName, ActivationDate) SELECT 'First' || i, 'Last' || i, 46000 FROM n");
    // Each person gets one card whose value is the person's number zero-padded to 16 digits.
    db.exec(
        "INSERT INTO Credential (CredName, CredFunction, CredValue, CredOwnersUID, CredType) "
        "SELECT 'Card', 1, printf('%016d', UserNumber), UserNumber, 8 FROM tblUser");
    // k counts from 0 to rightsPerDoor - 1. For each door and k, the join picks credential
    // (DoorNumber * 37 + k) % people + 1. For example, door 3 with 20,000 people and 1,000 rights
    // takes credentials 112 to 1111. The join matches only while credential numbers run from 1 to
    // people, and one door's rights differ only while rightsPerDoor is at most people.
    db.exec("WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i < " +
            std::to_string(rightsPerDoor - 1) +
            ") INSERT INTO Access (DoorNumber, UserNumber, CredNumber, TZInfo) "
            "SELECT d.DoorNumber, c.CredOwnersUID, c.CredUID, '10000000' FROM Door d, k "
            "JOIN Credential c ON c.CredUID = ((d.DoorNumber * 37 + k.i) % " +
            std::to_string(people) + ") + 1");
    db.exec("COMMIT");
}

// Audits stored before, spread over 1,000 doors and 5,000 names.
inline void FillOldAudits(SQLite::Database& db, long count) {
    // Row i goes to door i % 1000 and name i % 5000, one second after row i - 1, since an OLE date
    // counts days and a day has 86,400 seconds.
    db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(count) +
            ") INSERT INTO Audits (AuDoorNumber, AuFunction, AuName, AuDate) "
            "SELECT i % 1000, ' ', 'Earlier Person ' || (i % 5000), 40000 + i / 86400.0 FROM n");
}

// The doors as the lock simulator sees them, with their saved user lists.
inline std::vector<sim::ProgrammedDoor> ProgrammedDoors(SQLite::Database& db, int count,
                                                        int usersPerDoor, OleDate stamp) {
    std::vector<sim::ProgrammedDoor> doors;
    SQLite::Transaction transaction(db);
    SQLite::Statement save(
        db, "INSERT INTO ExportedUsers (DoorFile, DateStamp, UserList) VALUES (?, ?, ?)");
    for (int d = 1; d <= count; ++d) {
        sim::ProgrammedDoor door;
        door.file = DoorFileNameFor(1, 1, d);
        // The key ends in d zero-padded to four digits: 10000 + 7 gives 10007, whose tail is 0007.
        door.key = "F001-G001-P" + std::to_string(10000 + d).substr(1);
        door.name = "Door " + std::to_string(d);
        door.stamp = ProgramDateStamp(stamp);
        std::string users;
        for (int u = 1; u <= usersPerDoor; ++u) {
            door.names.push_back("Person " + std::to_string(d) + "-" + std::to_string(u));
            // The saved list wraps each name as " ;name;" one after another, e.g. " ;Person 1-1;
            // ;Person 1-2;".
            users += " ;" + door.names.back() + ";";
        }
        door.users = door.names.size();
        save.bind(1, door.file);
        save.bind(2, stamp);
        save.bind(3, users);
        save.exec();
        save.reset();
        doors.push_back(std::move(door));
    }
    // Without this commit, the Transaction's destructor rolls the saved lists back.
    transaction.commit();
    return doors;
}

}  // namespace tessera::bench
