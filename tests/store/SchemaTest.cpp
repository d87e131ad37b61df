/*
 * Tests the store schema and its file handling. It covers the seeded contents of a new facility
 * file and the constraints and cascades the engine enforces. It also covers creating facility and
 * master files without overwriting and with owner-only permissions, naming a damaged file in the
 * open error, upgrading an older Facility table in place, and SchemaDump's field listing. Most
 * tests use the fixture's database; the file tests work under root's folder.
 */
#include <SQLiteCpp/Exception.h>
#include <sys/stat.h>

#include <fstream>

#include "StoreFixture.h"
#include "TestPaths.h"
#include "store/Schema.h"
#include "store/StoreFile.h"

namespace tessera {
namespace {

using SchemaTest = test::StoreFixture;

TEST_F(SchemaTest, ANewFileHasTheSeedRows) {
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Facility"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TimeZones"), 8);
    SQLite::Statement zones(
        db(),
        "SELECT TimeZoneNum, TimeZoneName, TimeZoneStart, TimeZoneEnd, TZWeekdays, "
        "TZProgString FROM TimeZones ORDER BY TimeZoneNum");
    // The zones are numbered from 1 without gaps; all of them run from midnight to 23:59:59, and
    // only zone 1 differs in its name, weekday and program strings.
    for (int number = 1; zones.executeStep(); ++number) {
        EXPECT_EQ(zones.getColumn(0).getInt(), number);
        EXPECT_EQ(zones.getColumn(1).getString(),
                  number == 1 ? "24Hr X 7 Days (Default)" : "Undefined");
        EXPECT_EQ(zones.getColumn(2).getDouble(), 0.0);
        EXPECT_EQ(FromOleDate(zones.getColumn(3).getDouble()),
                  (CivilDateTime{1899, 12, 30, 23, 59, 59}));
        EXPECT_EQ(zones.getColumn(4).getString(), number == 1 ? "11111110" : "00000000");
        EXPECT_EQ(zones.getColumn(5).getString(), number == 1 ? "00007F592300" : "000000592300");
    }

    SQLite::Statement row(db(), "SELECT * FROM Facility");
    ASSERT_TRUE(row.executeStep());
    EXPECT_EQ(row.getColumn("FacilityNumber").getInt(), 3);
    EXPECT_EQ(row.getColumn("FacilityName").getString(), "Main Office");
    // The seed leaves LastBackup and AutoRepl NULL, which ReadFacilitySettings replaces with
    // defaults.
    EXPECT_TRUE(row.getColumn("LastBackup").isNull());
    EXPECT_TRUE(row.getColumn("AutoRepl").isNull());
    EXPECT_EQ(row.getColumn("CardMask").getString(), "1111111111111111000000000000000000000");
    EXPECT_EQ(row.getColumn("ExpDateFixed").getDouble(), ToOleDate(2027, 6, 12));
    EXPECT_EQ(row.getColumn("ActDateFixed").getDouble(), ToOleDate(2026, 12, 12));
    EXPECT_EQ(row.getColumn("TarnexProgKey").getString(), "0000000000000000");
    EXPECT_EQ(row.getColumn("EnableQuickCredLoading").getInt(), -1);
    EXPECT_EQ(row.getColumn("VTRSiteCode").getInt(), 10);
    EXPECT_EQ(row.getColumn("Use12BtnKpd").getInt(), 0);  // seed differs from the column default
    EXPECT_EQ(row.getColumn("DisableLockNLeave").getInt(), -1);

    Exec("INSERT INTO Facility (FacilityName, AutoRepl) VALUES ('other', '0')");
    EXPECT_EQ(Count("SELECT Use12BtnKpd FROM Facility WHERE FacilityName = 'other'"), -1);
}

TEST_F(SchemaTest, TheEngineRefusesEmptyTextWhereItIsNotAllowed) {
    // Besides empty text, the engine refuses a first name that is too long, a HolidayMode past the
    // Byte range, a Door Type past a two-byte Integer, and an Access row for a door that does not
    // exist.
    const char* refused[] = {
        "INSERT INTO tblUser (FirstName) VALUES ('')",
        "INSERT INTO tblUser (LastName) VALUES ('')",
        "INSERT INTO Credential (CredName) VALUES ('')",
        "INSERT INTO Door (DoorName) VALUES ('')",
        "INSERT INTO Holiday (HolidayName) VALUES ('')",
        "INSERT INTO AutoUnlocks (AutoUnlockName) VALUES ('')",
        "INSERT INTO TimeZones (TimeZoneName) VALUES ('')",
        "INSERT INTO tblUser (FirstName) VALUES ('ABCDEFGHIJKLMNOPQR')",  // 18 > 17
        "INSERT INTO Holiday (HolidayMode) VALUES (256)",
        "INSERT INTO Door (Type) VALUES (40000)",
        "INSERT INTO Access (DoorNumber, CredNumber) VALUES (999, 1)",  // no such door
    };
    for (const char* sql : refused) EXPECT_THROW(Exec(sql), SQLite::Exception) << sql;

    // NULL and non-ASCII text pass, and an empty Group is allowed where empty names are not.
    Exec(
        "INSERT INTO tblUser (FirstName, LastName, \"Group\") VALUES (NULL, 'Ünïcødé Lastname', '')");
    Exec("INSERT INTO Door (DoorName) VALUES (NULL)");
    // Count returns the first column's value, here the first number assigned in each table.
    EXPECT_EQ(Count("SELECT UserNumber FROM tblUser"), 1);  // the first AutoNumber
    EXPECT_EQ(Count("SELECT DoorNumber FROM Door"), 1);
}

TEST_F(SchemaTest, DeletingADoorRowCascadesToAccessAndCalendarOnly) {
    Exec("INSERT INTO Door (DoorName) VALUES ('A'), ('B')");
    Exec("INSERT INTO Access (DoorNumber, UserNumber, CredNumber) VALUES (1, 1, 1), (2, 1, 1)");
    Exec(
        "INSERT INTO DoorALM (DoorNumber, EventNumber, EventName, EventType) VALUES (1, 1, 'H', 1), (2, 1, 'H', 1)");
    Exec("INSERT INTO Audits (AuDoorNumber, AuName, AuDate) VALUES (1, 'x', 1)");
    // Deleting door 1 removes its Access and DoorALM rows.
    Exec("DELETE FROM Door WHERE DoorNumber = 1");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Access"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DoorALM"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Audits"), 1);  // the engine leaves audits alone
    // Door 2 still exists and already has an Access row for credential 1, so this refusal does not
    // come from the door reference.
    EXPECT_THROW(Exec("INSERT INTO Access (DoorNumber, CredNumber) VALUES (2, 1)"),
                 SQLite::Exception);
}

TEST_F(SchemaTest, CreatingNeverTouchesAnExistingFileAndFilesArePrivate) {
    const auto file = facility.WorkingFacilityNameAndPath();
    // The facility file already exists, so creation returns false and the seeded FacilityNumber 3
    // is kept rather than replaced by 4.
    EXPECT_FALSE(CreateFacilityDatabase(file, "Main Office", 4, clock));
    EXPECT_EQ(Count("SELECT FacilityNumber FROM Facility"), 3);
    struct stat info {};
    stat(file.c_str(), &info);
    // Only the owner may read and write the file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const auto master = root.path() / "MastFac.mdf";
    ASSERT_TRUE(CreateMasterFacilityFile(master, clock));
    auto mdf = OpenStoreFile(master);
    // The row gets clock.Now() as its InstallDate without naming that column.
    mdf->exec("INSERT INTO Main (FacilityNumber, FacilityName) VALUES (1, 'Main Office')");
    SQLite::Statement row(*mdf, "SELECT FacilityNumber, InstallDate FROM Main");
    ASSERT_TRUE(row.executeStep());
    EXPECT_EQ(row.getColumn(0).getInt(), 1);
    EXPECT_EQ(row.getColumn(1).getDouble(), clock.Now());
    // A second create over the existing master file returns false.
    EXPECT_FALSE(CreateMasterFacilityFile(master, clock));
}

TEST_F(SchemaTest, ADamagedFileIsNamedWhenItIsOpened) {
    const auto damaged = root.path() / "system.mdw";
    {
        std::ofstream out(damaged, std::ios::binary);
        out << "garbage that is not a database, long enough to be read as a header page";
    }
    try {
        OpenStoreFile(damaged);
        FAIL() << "a damaged file opened";
    } catch (const std::exception& error) {
        // rfind from position 0 can only match at the start, so the message must begin with the
        // path followed by ": ".
        EXPECT_EQ(std::string(error.what()).rfind(damaged.string() + ": ", 0), 0u) << error.what();
    }
}

TEST_F(SchemaTest, AnOlderFacilityTableGainsTheNewColumnsAndKeepsItsRows) {
    const auto file = root.path() / "Old.mdb";
    std::filesystem::copy_file(std::string(test::kTestDataFolder) + "/store/old-facility.mdb", file);
    // The upgrade of a file without the newer columns succeeds and shows no message.
    ASSERT_TRUE(UpgradeFacilityTable(file, root.Paths(), ui));
    EXPECT_TRUE(ui.shown().empty());
    auto old = OpenStoreFile(file);
    {
        SQLite::Statement row(
            *old, "SELECT CardMask, Use12BtnKpd, UseQUIP, DisableLockNLeave FROM Facility");
        ASSERT_TRUE(row.executeStep());
        // The old row keeps its own CardMask and gets NULL in the added columns, while a row
        // inserted afterwards takes the column defaults 0, 0 and -1.
        EXPECT_EQ(row.getColumn(0).getString(), "1111000000000000000000000000000000000");
        EXPECT_TRUE(row.getColumn(1).isNull());
        EXPECT_TRUE(row.getColumn(2).isNull());
        EXPECT_TRUE(row.getColumn(3).isNull());
        old->exec("INSERT INTO Facility (FacilityName, AutoRepl) VALUES ('new row', '0')");
        SQLite::Statement defaults(
            *old,
            "SELECT Use12BtnKpd, UseQUIP, DisableLockNLeave FROM Facility WHERE FacilityName = 'new row'");
        ASSERT_TRUE(defaults.executeStep());
        EXPECT_EQ(defaults.getColumn(0).getInt(), 0);
        EXPECT_EQ(defaults.getColumn(1).getInt(), 0);
        EXPECT_EQ(defaults.getColumn(2).getInt(), -1);
        SQLite::Statement people(*old, "SELECT LastName FROM tblUser");
        ASSERT_TRUE(people.executeStep());
        EXPECT_EQ(people.getColumn(0).getString(), "Older");
    }
    // Closes the file before the second upgrade, which must also succeed when no column is
    // missing.
    old.reset();
    ASSERT_TRUE(UpgradeFacilityTable(file, root.Paths(), ui));  // nothing left to add
}

TEST_F(SchemaTest, AFailedUpgradeSaysWhereTheCopyIs) {
    const auto file = root.Write("Broken.mdb", "this is not a database");
    // Before starting, the upgrade saves a copy into Tempbackup under root, and the one error
    // message names that folder.
    EXPECT_FALSE(UpgradeFacilityTable(file, root.Paths(), ui));
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].title, "Error Updating Database");
    EXPECT_EQ(ui.shown()[0].text,
              "An error occured while attempting to update this facility. The facility file may be "
              "corrupted.  Before starting the update a copy was saved to " +
                  (root.path() / "Tempbackup").string());
}

TEST_F(SchemaTest, TheDumpGivesEachFieldsTypeCodeWithItsName) {
    const std::string dump = SchemaDump(db());
    // Engine tables whose names begin with sqlite are left out of the dump.
    EXPECT_EQ(dump.find("Table Name: sqlite"), std::string::npos);
    // Each field line gives a name, a type code with its label, and a size: Long Integer 4,
    // Integer and Yes/No 2, Byte 1, Date/Time 8, and a length for text and memo, such as 17 for
    // FirstName.
    const char* expected[] = {
        "Table Name: Access\r\n\tField Name: DoorNumber, Field Type: 3 (Long Integer), Field Size: 4\r\n",
        "\tField Name: Programmed, Field Type: 11 (Yes/No), Field Size: 2\r\n",
        "\tField Name: Type, Field Type: 2 (Integer), Field Size: 2\r\n",
        "\tField Name: ReaderSetup, Field Type: 203 (Memo), Field Size: 288\r\n",
        "\tField Name: HolidayMode, Field Type: 17 (Byte), Field Size: 1\r\n",
        "\tField Name: AuDate, Field Type: 7 (Date/Time), Field Size: 8\r\n",
        "\tField Name: FacilityName, Field Type: 202 (Text), Field Size: 255\r\n",
        "\tField Name: UserList, Field Type: 203 (Memo), Field Size: 0\r\n",
        "Table Name: tblUser\r\n\tField Name: UserNumber, Field Type: 3 (Long Integer), Field Size: 4\r\n\tField Name: FirstName, Field Type: 202 (Text), Field Size: 17\r\n",
    };
    for (const char* part : expected) EXPECT_NE(dump.find(part), std::string::npos) << part;
    // ExportedUsers is listed before Facility.
    EXPECT_EQ(dump.find("Table Name: ExportedUsers") < dump.find("Table Name: Facility"), true);
}

TEST_F(SchemaTest, SizesTheDumpCannotReadCountAsNoneDeclared) {
    // A fractional size gives text the 255 of an undeclared size, a count too large to read gives
    // memo 0, and two numbers keep the first.
    Exec("CREATE TABLE Outside (a TEXT(.5), b MEMO_TEXT(99999999999), c TEXT(1, 2))");
    EXPECT_NE(SchemaDump(db()).find("Table Name: Outside\r\n"
                                    "\tField Name: a, Field Type: 202 (Text), Field Size: 255\r\n"
                                    "\tField Name: b, Field Type: 203 (Memo), Field Size: 0\r\n"
                                    "\tField Name: c, Field Type: 202 (Text), Field Size: 1\r\n"),
              std::string::npos);
}

}  // namespace
}  // namespace tessera
