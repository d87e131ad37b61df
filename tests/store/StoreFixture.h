/*
 * Gives each store test a new facility database under a temporary root, opened through one
 * connection that all six stores share. Members are built in declaration order, so the root,
 * clock, facility, connection and stores exist before the constructor body creates the database
 * file and opens the connection. Exec, Count and ScalarDouble run raw SQL on that connection.
 * Snapshot, InjectFailure and RemoveFailure let a test force a statement to fail and then confirm
 * that nothing changed.
 */
#pragma once
// A fresh facility database, open on a clsDBConnection with its stores, in a temp root.

#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include "TestRoot.h"
#include "base/Facility.h"
#include "store/AccessRightStore.h"
#include "store/CredentialStore.h"
#include "store/DBConnection.h"
#include "store/DoorStore.h"
#include "store/ExportedUserStore.h"
#include "store/PeopleStore.h"
#include "store/Records.h"
#include "store/ScheduleStore.h"
#include "store/Schema.h"
#include "testing/FixedClock.h"
#include "testing/ScriptedUi.h"

namespace tessera::test {

class StoreFixture : public ::testing::Test {
protected:
    StoreFixture() {
        // The name is set before the facility's working path is asked for, and the same name is
        // passed when the database is created.
        facility.FacilityName = "Main Office";
        EXPECT_TRUE(
            CreateFacilityDatabase(facility.WorkingFacilityNameAndPath(), "Main Office", 3, clock));
        EXPECT_EQ(connection.OpenConnection(facility.WorkingFacilityNameAndPath()), kSuccess);
    }

    SQLite::Database& db() { return connection.Database(); }
    void Exec(const std::string& sql) { db().exec(sql); }
    // Reads column 0 of the first row, so the query must return at least one row.
    std::int64_t Count(const std::string& sql) {
        SQLite::Statement query(db(), sql);
        query.executeStep();
        return query.getColumn(0).getInt64();
    }
    // Every row of every table, to show that a failed change left the database as it was.
    std::string Snapshot() {
        std::string rows;
        SQLite::Statement tables(
            db(), "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        while (tables.executeStep()) {
            const std::string table = tables.getColumn(0).getString();
            rows += table + ":\n";
            // The table name is double-quoted so SQLite reads it as an identifier.
            SQLite::Statement all(db(), "SELECT * FROM \"" + table + "\"");
            while (all.executeStep()) {
                // Each value is written as text followed by "|", and each row ends with a newline,
                // so two snapshots match only if every value and the row order are the same.
                for (int i = 0; i < all.getColumnCount(); ++i)
                    rows += all.getColumn(i).getString() + "|";
                rows += "\n";
            }
        }
        return rows;
    }
    // A trigger that makes the statements it names fail, e.g. "BEFORE DELETE ON tblUser".
    void InjectFailure(const std::string& when) {
        // The trigger always has the same name, so only one failure can be injected at a time, and
        // RemoveFailure drops it by that name.
        Exec("CREATE TRIGGER InjectedFailure " + when +
             " BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
    }
    void RemoveFailure() { Exec("DROP TRIGGER InjectedFailure"); }
    double ScalarDouble(const std::string& sql) {
        SQLite::Statement query(db(), sql);
        query.executeStep();
        return query.getColumn(0).getDouble();
    }

    std::int32_t AddDoor(const std::string& name, std::int32_t type = 1, OleDate modified = 0,
                         OleDate programmed = 0) {
        DeviceRecord door;
        door.Name = name;
        door.DevType = type;
        door.LastModified = modified;
        door.LastProgrammed = programmed;
        EXPECT_EQ(doorStore.SaveDevice(door), kSuccess) << name;
        // The ID is read back after saving, so SaveDevice is expected to fill it in on the record
        // it was given.
        return door.ID;
    }

    // The order matters: the facility takes its paths from root and its time from clock, the
    // connection takes the facility, and every store takes the connection.
    TestRoot root;
    // A fixed clock keeps the timestamps that the schema and stores write the same on every run.
    FixedClock clock{ToOleDate({2026, 12, 12, 10, 30, 0})};
    clsFacility facility{root.Paths(), clock};
    clsDBConnection connection{facility};
    PeopleStore peopleStore{connection};
    DoorStore doorStore{connection};
    CredentialStore credentialStore{connection};
    AccessRightStore rightStore{connection};
    ScheduleStore scheduleStore{connection};
    ExportedUserStore exportedUserStore{connection};
    ScriptedUi ui;
};

}  // namespace tessera::test
