/*
 * Tests the door store's saving, reading, and deleting of doors along with the Access, DoorALM and
 * Audits rows that hang on them. Saves are checked for name and notes validation. The Programmed
 * flag is recomputed from each door's dates and written back. Also covered are the modified,
 * exported and programmed dates, counts by type and capacity, and the duplicate and invalid name
 * reports for the programmer. Doors come from StoreFixture's AddDoor or from the store directly,
 * while Exec and Count reach the tables directly to set up or inspect rows.
 */
#include "StoreFixture.h"

namespace tessera {
namespace {

using DoorsTest = test::StoreFixture;

// OleDate counts days, so one second is 1/86400 of a day.
constexpr double kOneSecond = 1.0 / 86400;

TEST_F(DoorsTest, SaveReadAndDeleteWithEverythingHangingOnTheDoor) {
    DeviceRecord door;
    door.Name = "Lobby";
    door.GroupName = "Ground";
    door.DevType = 9;
    door.CredentialSupport = 2;
    door.PropertyString = "1000 0 0";
    door.UserCapacity = 1000;
    ASSERT_EQ(doorStore.SaveDevice(door), kSuccess);
    // The first door in an empty table gets ID 1.
    EXPECT_EQ(door.ID, 1);

    DeviceRecord read;
    ASSERT_EQ(doorStore.GetDevice(1, read), kSuccess);
    EXPECT_EQ(read.Name, "Lobby");
    EXPECT_EQ(read.PropertyString, "1000 0 0");
    EXPECT_EQ(read.UserCapacity, 1000);
    // A column the test never sets reads back -1.
    EXPECT_EQ(Count("SELECT FirstPersonIn FROM Door"), -1);

    door.Name = std::string(33, 'x');
    // A 33-character name is refused with the same error used for names with control characters.
    EXPECT_EQ(doorStore.SaveDevice(door), AppError(45));
    door.Name = "Lobby";
    door.Notes = "a#b";
    EXPECT_EQ(doorStore.SaveDevice(door), errNotesInvalid);
    door.Notes = "";
    door.ID = 77;
    // A save with an ID that matches no door reports errNotFound instead of inserting.
    EXPECT_EQ(doorStore.SaveDevice(door), errNotFound);

    const std::int32_t other = AddDoor("Other");
    Exec("INSERT INTO Access (DoorNumber, CredNumber) VALUES (1, 1), (" + std::to_string(other) +
         ", 1)");
    Exec(
        "INSERT INTO DoorALM (DoorNumber, EventNumber, EventName, EventType) VALUES (1, 1, 'H', 1)");
    Exec("INSERT INTO Audits (AuDoorNumber, AuName, AuDate) VALUES (1, 'x', 1), (2, 'y', 1)");
    const std::string before = Snapshot();
    // The failure hits the delete of the Door row itself, and the snapshot comparison shows that
    // none of the dependent rows were removed either.
    InjectFailure("BEFORE DELETE ON Door");
    EXPECT_GT(doorStore.DeleteDevice(1), 0);
    RemoveFailure();
    EXPECT_EQ(Snapshot(), before);
    ASSERT_EQ(doorStore.DeleteDevice(1), kSuccess);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Door"), 1);
    // The Access row on the other door and the audit for door 2 survive, while everything for door
    // 1 is gone.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Access"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DoorALM"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Audits"), 1);
}

TEST_F(DoorsTest, ProgrammedIsRecomputedFromTheDatesAndWrittenBack) {
    const OleDate programmed = ToOleDate({2026, 12, 1, 8, 0, 0});
    AddDoor("Same", 1, programmed, programmed);
    AddDoor("Later", 1, programmed + kOneSecond, programmed);
    AddDoor("Earlier", 1, programmed - kOneSecond, programmed);
    // The third argument sits a second after, equal to, or a second before the fourth, which
    // decides each door's flag. Type 6 is the mechanical lock.
    AddDoor("Mech", 6, programmed + kOneSecond, programmed);
    // Counted from the dates also before the list is read, while the stored flags still say
    // programmed: a change is counted the moment it is made.
    Exec("UPDATE Door SET Programmed = -1");
    std::int32_t beforeRead = 0;
    ASSERT_EQ(doorStore.GetDeviceToProgQty(beforeRead), kSuccess);
    EXPECT_EQ(beforeRead, 1);

    std::vector<DeviceRecord> doors;
    ASSERT_EQ(doorStore.GetAllDevices(doors), kSuccess);
    ASSERT_EQ(doors.size(), 4u);
    EXPECT_EQ(doors[0].Name, "Earlier");  // by name
    std::map<std::string, bool> programmedByName;
    for (const auto& d : doors) programmedByName[d.Name] = d.Programmed;
    EXPECT_TRUE(programmedByName["Same"]);
    EXPECT_FALSE(programmedByName["Later"]);
    EXPECT_TRUE(programmedByName["Earlier"]);
    // Reading the list wrote the recomputed flags back: 0 for the door that needs programming and
    // -1 for one that doesn't.
    EXPECT_EQ(Count("SELECT Programmed FROM Door WHERE DoorName = 'Later'"), 0);
    EXPECT_EQ(Count("SELECT Programmed FROM Door WHERE DoorName = 'Same'"), -1);

    std::int32_t toProgram = 0;
    ASSERT_EQ(doorStore.GetDeviceToProgQty(toProgram), kSuccess);
    EXPECT_EQ(toProgram, 1);  // the mechanical lock never needs programming

    ASSERT_EQ(doorStore.GetAllDevices(doors, 6), kSuccess);
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_EQ(doors[0].Name, "Mech");
}

TEST_F(DoorsTest, ProgrammingDatesAreSetAndReadBack) {
    const std::int32_t a = AddDoor("A");
    const std::int32_t b = AddDoor("B");
    doorStore.SetDoorsLastModifiedDate({a, b});
    // Only `a` gets the export date and only `b` the programmed date; the modified date comes from
    // the injected clock.
    doorStore.SetDoorsLastExportedDate({a}, 5.5);
    doorStore.SetDoorLastProgrammedDate(b, 6.25);
    OleDate date = -7;
    EXPECT_EQ(doorStore.GetDoorLastModifiedDate(b, date), kSuccess);
    EXPECT_EQ(date, clock.Now());
    EXPECT_EQ(doorStore.GetDoorLastExportDate(a, date), kSuccess);
    EXPECT_EQ(date, 5.5);
    EXPECT_EQ(doorStore.GetDoorLastProgrammedDate(b, date), kSuccess);
    EXPECT_EQ(date, 6.25);
    // An unknown door returns 0 and leaves `date` as the previous call set it.
    EXPECT_EQ(doorStore.GetDoorLastProgrammedDate(99, date), 0);
    EXPECT_EQ(date, 6.25);
}

TEST_F(DoorsTest, CountsAndCapacity) {
    for (int type : {8, 9, 9, 3, 3})
        AddDoor("Door" + std::to_string(type) + "x" +
                    std::to_string(Count("SELECT COUNT(*) FROM Door")),
                type);
    std::int32_t qty = 0;
    ASSERT_EQ(doorStore.GetQtyPalmgateIIDevices(qty), kSuccess);
    EXPECT_EQ(qty, 2);
    ASSERT_EQ(doorStore.GetQtyPalmgateQMDevices(qty), kSuccess);
    EXPECT_EQ(qty, 0);

    Exec("UPDATE Door SET UserCapacity = 2 WHERE DoorNumber = 1");
    Exec("UPDATE Door SET UserCapacity = 0 WHERE DoorNumber = 3");
    // Door 1 starts with one right against a capacity of 2, so it is not full until the second
    // right is added below.
    Exec("INSERT INTO Access (DoorNumber, CredNumber) VALUES (1, 1), (2, 1)");
    bool full = true;
    ASSERT_EQ(doorStore.IsDoorFull(1, full), kSuccess);
    EXPECT_FALSE(full);
    Exec("INSERT INTO Access (DoorNumber, CredNumber) VALUES (1, 2)");
    ASSERT_EQ(doorStore.IsDoorFull(1, full), kSuccess);
    EXPECT_TRUE(full);
    ASSERT_EQ(doorStore.IsDoorFull(3, full), kSuccess);
    // A capacity of 0 counts as full, and so does a door number with no row.
    EXPECT_TRUE(full);  // no capacity
    ASSERT_EQ(doorStore.IsDoorFull(99, full), kSuccess);
    EXPECT_TRUE(full);  // no such door

    std::map<std::int32_t, std::int32_t> counts;
    std::int32_t doors = 0;
    ASSERT_EQ(doorStore.GetAccessRightCountByDoor(counts, doors), kSuccess);
    EXPECT_EQ(doors, 5);
    EXPECT_EQ(counts,
              (std::map<std::int32_t, std::int32_t>{{1, 2}, {2, 1}, {3, 0}, {4, 0}, {5, 0}}));
    EXPECT_EQ(doorStore.GetDoorAccessRightCount(1), 2);

    std::vector<std::int32_t> numbers;
    ASSERT_EQ(doorStore.GetDoorUIDsByType(9, numbers), kSuccess);
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{2, 3}));
    ASSERT_EQ(doorStore.GetDoorNumbers(numbers), kSuccess);
    EXPECT_EQ(numbers.size(), 5u);
}

// A door's name is a field of the locks' files and a line of every list.
TEST_F(DoorsTest, NamesWithControlCharactersOrBrokenBytesAreNotStored) {
    // Each name is refused with the same error as an over-long name, and none of them is stored.
    for (const char* name : {"Two\nLines", "Nel\xC2\x85", "Bad\xFF"}) {
        DeviceRecord door;
        door.Name = name;
        door.DevType = 1;
        EXPECT_EQ(doorStore.SaveDevice(door), AppError(45)) << name;
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Door"), 0);
}

TEST_F(DoorsTest, DuplicateAndInvalidNamesForTheProgrammer) {
    struct Case {
        std::vector<std::string> names;
        std::string duplicates;
    };
    // Every name in a clashing set is listed, each followed by CRLF. Letter case is ignored:
    // "Gym1" clashes with "GYM1" but not with "Gym12". A pair differing only in its first letter
    // clashes, while "MainLobby" and "SideLobby" don't.
    const Case cases[] = {
        {{"NorthWingLobby", "southwinglobby"}, "NorthWingLobby\r\nsouthwinglobby\r\n"},
        {{"MainLobby", "SideLobby"}, ""},
        {{"Gym1", "GYM1", "Gym12"}, "Gym1\r\nGYM1\r\n"},
    };
    for (const auto& c : cases) {
        Exec("DELETE FROM Door");
        for (const auto& name : c.names) AddDoor(name);
        EXPECT_EQ(doorStore.GetDoorDupNames(), c.duplicates) << c.names.front();
    }
    Exec("DELETE FROM Door");
    for (const char* name : {"Room 101", "Store", "Lab-2", "O'Hare", "Café"}) AddDoor(name);
    // The names with a space, a hyphen or an apostrophe are reported, while "Store" and "Café" are
    // not.
    EXPECT_EQ(doorStore.GetInvalidDoorNames(), "Room 101\r\nLab-2\r\nO'Hare\r\n");
}

}  // namespace
}  // namespace tessera
