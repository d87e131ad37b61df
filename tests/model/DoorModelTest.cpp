/*
 * Tests the door save rules, lock-type changes, keypad bookkeeping and the reading of
 * programmed-lock logs. The fixture provides a database, a facility, a root folder and a scripted
 * UI. NewDoor builds an unsaved DoorEdit whose type-dependent fields come from GiveDoorLockType.
 * Save runs SaveDoorWithRules, which returns kSuccess on a save, 0 when a rule refuses with a
 * message, and a positive status when the database fails. Tests that remove rights must queue the
 * answer to the confirmation before saving. Snapshot comparisons then check that a No or a failure
 * left every row as it was.
 */
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "base/Ini.h"
#include "catalog/DeviceTypes.h"
#include "catalog/DoorLockType.h"
#include "catalog/HandReaderSpecs.h"
#include "catalog/TarnexSpec.h"
#include "catalog/TerminalSpec.h"
#include "model/DoorSaveRules.h"
#include "model/DoorStatus.h"
#include "store/Schema.h"
#include "store/StoreFixture.h"

namespace tessera {
namespace {

class DoorModelTest : public test::StoreFixture {
protected:
    // GiveDoorLockType fills a scratch DoorLockFields for the type. Only its type, property
    // string, credential support and user capacity are copied to the door, which has no ID until
    // saved.
    DoorEdit NewDoor(const std::string& name, std::int32_t type) {
        DoorEdit edit(connection);
        edit.door.Name = name;
        DoorLockFields fields;
        GiveDoorLockType(fields, type, true, clsDeviceTypes(), facility);
        edit.door.DevType = fields.Type;
        edit.door.PropertyString = fields.PropertyString;
        edit.door.CredentialSupport = fields.CredentialSupport;
        edit.door.UserCapacity = fields.UserCapacity;
        return edit;
    }
    Status Save(DoorEdit& edit) { return SaveDoorWithRules(edit, connection, facility, ui); }
    // Gives an empty string when nothing has been shown, so a test can check text without first
    // checking that a message exists.
    std::string LastText() const { return ui.shown().empty() ? "" : ui.shown().back().text; }
};

TEST_F(DoorModelTest, NameRulesDependOnTheProgrammer) {
    DoorEdit longName = NewDoor(std::string(32, 'N'), kQMLock);
    EXPECT_EQ(Save(longName), kSuccess);

    // With UseQUIP set, names are limited to 8 alphanumeric characters. "Lobby1234" (nine
    // characters) and names with a space or a newline are refused, while "Lobby123" passes.
    facility.UseQUIP = true;
    DoorEdit nine = NewDoor("Lobby1234", kQMLock);
    EXPECT_EQ(Save(nine), 0);
    EXPECT_EQ(LastText(), "Door Name  can't be more than 8 characters long.");
    DoorEdit spaced = NewDoor("Room 1", kQMLock);
    EXPECT_EQ(Save(spaced), 0);
    EXPECT_EQ(LastText(),
              "Illegal characters in Door Name,  Must be alphanumeric,(space) is not allowed");
    DoorEdit fine = NewDoor("Lobby123", kQMLock);
    EXPECT_EQ(Save(fine), kSuccess);
    DoorEdit broken = NewDoor("Lob\nby", kQMLock);
    EXPECT_EQ(Save(broken), 0);
    EXPECT_EQ(LastText(),
              "Illegal characters in Door Name,  Must be alphanumeric,(control character) is not "
              "allowed");

    facility.UseQUIP = false;
    // With UseQUIP off, length is free but the name must be valid UTF-8, and a lone 0xE9 byte at
    // the end is not.
    DoorEdit latin1 = NewDoor("Caf\xE9", kQMLock);
    EXPECT_EQ(Save(latin1), 0);
    EXPECT_EQ(LastText(), "Illegal characters in Door Name, the text is not valid UTF-8.");
}

TEST_F(DoorModelTest, NamesAreUniqueIgnoringCaseExceptForTheSameDoor) {
    DoorEdit lobby = NewDoor("Lobby", kQMLock);
    ASSERT_EQ(Save(lobby), kSuccess);
    // Renaming a saved door to another case of its own name is accepted. A different door named
    // "lobby" clashes, because the comparison ignores case.
    lobby.door.Name = "LOBBY";
    EXPECT_EQ(Save(lobby), kSuccess);
    DoorEdit other = NewDoor("lobby", kQMLock);
    EXPECT_EQ(Save(other), 0);
    EXPECT_EQ(ui.shown().back(), (ScriptedUi::Shown{"Data Entry Error", "Door name already used"}));

    // A door must accept at least one credential type, except a mechanical one.
    DoorEdit none = NewDoor("Vault", kQMLock);
    none.door.CredentialSupport = 0;
    EXPECT_EQ(Save(none), 0);
    EXPECT_EQ(LastText(), "A minimum of one credential type must be selected.");
    DoorEdit mechanical = NewDoor("Closet", kMechanical);
    mechanical.door.CredentialSupport = 0;
    EXPECT_EQ(Save(mechanical), kSuccess);
}

TEST_F(DoorModelTest, ATarnexDoorGetsAnInstallationWideNumberOnItsFirstSave) {
    // With a master facility file present, the first save of a Tarnex door stores global UID 1 in
    // its lock spec, read back through a freshly loaded clsDevice.
    ASSERT_TRUE(CreateMasterFacilityFile(root.path() / "MastFac.mdf", clock));
    DoorEdit vault = NewDoor("Vault", kTarnexLock);
    ASSERT_EQ(Save(vault), kSuccess);
    clsDevice stored(connection);
    ASSERT_EQ(stored.UpdateFromDB(vault.door.ID), kSuccess);
    const auto* tarnex = dynamic_cast<clsDSTNX*>(&stored.LockSpec());
    ASSERT_NE(tarnex, nullptr);
    EXPECT_EQ(tarnex->GlobalUID(), 1);

    // With resetPointID set, the save stamps LastProgrammed as 1/1440 of a day, one minute in OLE
    // date days. Without it, the save sets LastProgrammed to 0.
    vault.resetPointID = true;
    ASSERT_EQ(Save(vault), kSuccess);
    EXPECT_EQ(vault.door.LastProgrammed, 1.0 / 1440);
    vault.resetPointID = false;
    ASSERT_EQ(Save(vault), kSuccess);
    EXPECT_EQ(vault.door.LastProgrammed, 0.0);
}

TEST_F(DoorModelTest, NarrowingCredentialSupportDropsTheRightsTheDoorCannotHold) {
    DoorEdit door = NewDoor("Lab", kQMLock);
    ASSERT_EQ(Save(door), kSuccess);
    // Ada holds a PIN (credential 1) and a card (credential 2), each with a right on the door.
    // Narrowing to PINs asks first, and after Yes only the PIN's right, CredNumber 1, remains.
    Exec("INSERT INTO tblUser (FirstName, LastName) VALUES ('Ada', 'Lovelace')");
    Exec(
        "INSERT INTO Credential (CredName, CredOwnersUID, CredType, CredFunction, CredValue) VALUES ('pin', 1, 1, 1, '1234'), ('card', 1, 8, 1, '0000000400000001')");
    Exec("INSERT INTO Access (DoorNumber, UserNumber, CredNumber) VALUES (" +
         std::to_string(door.door.ID) + ", 1, 1), (" + std::to_string(door.door.ID) + ", 1, 2)");
    door.door.CredentialSupport = 1;  // PINs only
    ui.QueueAnswer(Answer::Yes);
    ASSERT_EQ(Save(door), kSuccess);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Access"), 1);
    EXPECT_EQ(Count("SELECT CredNumber FROM Access"), 1);
}

// A new lock type keeps only the rights a grant on it would allow (credential type, function,
// time zones offered and per right), after naming what goes; No changes nothing.
TEST_F(DoorModelTest, ANewLockTypeKeepsOnlyWhatAGrantWouldAllowAfterAsking) {
    // The gate accepts PINs and hands. Ada gets four hand credentials and one PIN, each with a
    // right whose zone string marks zones by position.
    DoorEdit gate = NewDoor("Gate", kQMLock);
    gate.door.CredentialSupport = kCredPIN | kCredHand;
    ASSERT_EQ(Save(gate), kSuccess);
    Exec("INSERT INTO tblUser (FirstName, LastName) VALUES ('Ada', 'Lovelace')");
    Exec(
        "INSERT INTO Credential (CredOwnersUID, CredType, CredFunction, CredValue, CredPlusPin) "
        "VALUES (1, 32, 1, 'A', '1'), (1, 32, 1, 'B', '2'), (1, 32, 1, 'C', '3'), "
        "(1, 32, 2, 'D', '4'), (1, 1, 1, '1234', '')");
    const std::string door = std::to_string(gate.door.ID);
    // Credential 1 sets zones 1 to 4 with function 1, which the new type allows. Credential 2 sets
    // five zones, over the limit of four, and credential 3 sets zone 6, outside 1 to 5. Credential
    // 4 has function 2 (Toggle), and credential 5 is a PIN, which the new type refuses.
    for (const auto& [credential, zones] : {std::pair{1, "11110000"},
                                            {2, "11111000"},
                                            {3, "10000100"},
                                            {4, "10000000"},
                                            {5, "10000000"}}) {
        Exec("INSERT INTO Access (DoorNumber, UserNumber, CredNumber, TZInfo) VALUES (" + door +
             ", 1, " + std::to_string(credential) + ", '" + zones + "')");
    }
    // Answering No to the listed removals refuses the save and leaves every row as before.
    ChangeDoorLockType(gate, kPalmgateQM, facility);
    const std::string before = Snapshot();
    ui.QueueAnswer(Answer::No);
    EXPECT_EQ(Save(gate), 0);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(
        LastText(),
        "The door can no longer hold these, which will be removed:\r\n"
        "Access right of credential 2 (Lovelace, Ada): At most 4 time zones can be set on "
        "one right of this door.\r\n"
        "Access right of credential 3 (Lovelace, Ada): This door offers time zones 1 to 5.\r\n"
        "Access right of credential 4 (Lovelace, Ada): the door does not accept the function "
        "Toggle.\r\n"
        "Access right of credential 5 (Lovelace, Ada): the door does not accept PIN "
        "credentials.\r\n"
        "Save the door without them?");
    // Yes removes the four listed rights and keeps credential 1's.
    ui.QueueAnswer(Answer::Yes);
    ASSERT_EQ(Save(gate), kSuccess);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Access"), 1);
    EXPECT_EQ(Count("SELECT CredNumber FROM Access"), 1);
}

// The door, its calendar and the rights it can no longer hold are saved together or not at all.
TEST_F(DoorModelTest, ADoorSaveThatFailsPartWayChangesNoRow) {
    // Lab gets a right for a card, and a holiday row exists so that the edit can put holiday 1 on
    // the door's calendar.
    DoorEdit lab = NewDoor("Lab", kQMLock);
    ASSERT_EQ(Save(lab), kSuccess);
    Exec("INSERT INTO Holiday (HolidayName, HolidayMode) VALUES ('New Year', 1)");
    Exec("INSERT INTO tblUser (FirstName, LastName) VALUES ('Ada', 'Lovelace')");
    Exec("INSERT INTO Credential (CredOwnersUID, CredType, CredValue) VALUES (1, 8, '1')");
    Exec("INSERT INTO Access (DoorNumber, UserNumber, CredNumber) VALUES (" +
         std::to_string(lab.door.ID) + ", 1, 1)");
    struct Case {
        bool existing;
        const char* failure;
    };
    // InjectFailure makes the named trigger fail, so each save fails after some of its rows were
    // already written.
    const Case cases[] = {{false, "BEFORE INSERT ON DoorALM"},  // after the door row
                          {true, "BEFORE DELETE ON Access"}};   // after the calendar
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        DoorEdit edit = NewDoor(c.existing ? "Lab" : "Annex", kQMLock);
        if (c.existing) edit.door.ID = lab.door.ID;
        edit.holidays = {1};
        edit.door.CredentialSupport = 1;  // PINs only: the card's right must go
        // Narrowing an existing door that has a right asks for confirmation first.
        if (c.existing) ui.QueueAnswer(Answer::Yes);
        const std::string before = Snapshot();
        InjectFailure(c.failure);
        // The save reports failure and every row is as before. A new door's ID stays 0 rather than
        // naming a row that was rolled back.
        EXPECT_GT(Save(edit), 0);
        EXPECT_EQ(ui.shown().back().title, "Operation Failed");
        RemoveFailure();
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(edit.door.ID, c.existing ? lab.door.ID : 0);
    }
}

TEST_F(DoorModelTest, NetworkedReadersNeedAValidAndUnusedConnection) {
    DoorEdit reader = NewDoor("Reader", kPalmgateII);
    auto& lockSpec = dynamic_cast<clsDSZEL&>(reader.door.LockSpec());
    // Connection type 0 with no address set is refused on the TCP/IP address.
    lockSpec.SetConnectionType(0);
    EXPECT_EQ(Save(reader), 0);
    EXPECT_EQ(LastText(), "TCP/IP address is invalid");
    lockSpec.SetTCPIPAddress("10.0.0.5");
    ASSERT_EQ(Save(reader), kSuccess);

    // A second reader with the same connection and address is refused, naming the door that
    // already uses them.
    DoorEdit second = NewDoor("Second", kPalmgateII);
    auto& same = dynamic_cast<clsDSZEL&>(second.door.LockSpec());
    same.SetConnectionType(0);
    same.SetTCPIPAddress("10.0.0.5");
    EXPECT_EQ(Save(second), 0);
    EXPECT_EQ(LastText(),
              "The connection settings and address entered are already used by the door Reader");

    // A second reader on a line needs the line's reader 1.
    lockSpec.SetreaderAddress(1);
    ASSERT_EQ(Save(reader), kSuccess);
    // Reader 2 at an address with no reader 1 is refused. Moved to Reader's address, where Reader
    // is reader 1, it saves.
    same.SetreaderAddress(2);
    same.SetTCPIPAddress("10.0.0.9");
    EXPECT_EQ(Save(second), 0);
    EXPECT_EQ(LastText(), "Reader 1 Missing");
    same.SetTCPIPAddress("10.0.0.5");
    EXPECT_EQ(Save(second), kSuccess);
}

// Doors conflict only when they reach the same unit: a TCP port or a serial line apart is
// another unit, even at the same IP address and reader address.
TEST_F(DoorModelTest, OnlyADoorReachingTheSameUnitIsRefused) {
    struct Line {
        std::int32_t type;
        std::int32_t connectionType;
        std::string address;  // IP address, or serial port number
        std::int32_t port;    // terminals only
    };
    // Builds an unsaved door for a line. Hand readers (clsDSZEL) take no port, while terminals
    // (clsDSVTR) take one. On serial lines (connection type 1) the address string is also parsed
    // as the COM port number, and every candidate is set as reader 1.
    const auto door = [&](const std::string& name, const Line& line) {
        DoorEdit edit = NewDoor(name, line.type);
        edit.vantorSetupRead = true;
        if (auto* hand = dynamic_cast<clsDSZEL*>(&edit.door.LockSpec())) {
            hand->SetConnectionType(line.connectionType);
            hand->SetTCPIPAddress(line.address);
            if (line.connectionType == 1) hand->SetComPort(std::stoi(line.address));
            hand->SetreaderAddress(1);
        } else {
            auto& terminal = dynamic_cast<clsDSVTR&>(edit.door.LockSpec());
            terminal.SetConnectionType(line.connectionType);
            terminal.SetTCPIPAddress(line.address);
            if (line.connectionType == 1) terminal.SetComPort(std::stoi(line.address));
            terminal.SetPortNumber(line.port);
            terminal.SetreaderAddress(1);
        }
        return edit;
    };
    DoorEdit hand = door("Hand", {kPalmgateII, 0, "10.0.0.5", 0});
    ASSERT_EQ(Save(hand), kSuccess);
    DoorEdit terminal = door("Terminal", {kVantor, 0, "10.0.0.5", 5000});
    ASSERT_EQ(Save(terminal), kSuccess) << LastText();
    DoorEdit serial = door("Serial", {kPalmgateII, 1, "2", 0});
    ASSERT_EQ(Save(serial), kSuccess) << LastText();

    struct Case {
        Line line;
        std::string owner;  // empty: saved
    };
    // Same IP on port 5001 saves, port 5000 clashes with Terminal and port 3001 with Hand. A hand
    // reader at the same IP clashes, at another IP it saves. Serial port 2 clashes with Serial,
    // and port 3 saves.
    const Case cases[] = {
        {{kVantor, 0, "10.0.0.5", 5001}, ""},      {{kVantor, 0, "10.0.0.5", 5000}, "Terminal"},
        {{kVantor, 0, "10.0.0.5", 3001}, "Hand"},  // the hand readers' port
        {{kPalmgateII, 0, "10.0.0.5", 0}, "Hand"}, {{kPalmgateII, 0, "10.0.0.6", 0}, ""},
        {{kVantor, 1, "2", 5001}, "Serial"},       {{kVantor, 1, "3", 5001}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.line.type) + " " + c.line.address + ":" +
                     std::to_string(c.line.port));
        DoorEdit candidate = door("Candidate", c.line);
        if (c.owner.empty()) {
            ASSERT_EQ(Save(candidate), kSuccess) << LastText();
            // Saved candidates are deleted so each case is judged only against the three doors
            // above.
            Exec("DELETE FROM Door WHERE DoorNumber = " + std::to_string(candidate.door.ID));
        } else {
            EXPECT_EQ(Save(candidate), 0);
            EXPECT_EQ(LastText(),
                      "The connection settings and address entered are already used by the door " +
                          c.owner);
        }
    }
}

// Saving a KP310 door sets the twelve-digit keypad flags and leaves the six-digit flag off. A
// DV900 door turns the six-digit flag on and counts as one device of its type.
TEST_F(DoorModelTest, KeypadSettingsFollowEveryDoorSaveAndDelete) {
    DoorEdit keypad = NewDoor("Keypad", kKP310);
    ASSERT_EQ(Save(keypad), kSuccess);
    EXPECT_FALSE(facility.SixDigitKeypadInUse);
    EXPECT_TRUE(facility.TwelveDigitKeypadInUse);
    EXPECT_TRUE(facility.Use12BtnKpd);
    DoorEdit bolt = NewDoor("Bolt", kDV900);
    ASSERT_EQ(Save(bolt), kSuccess);
    EXPECT_TRUE(facility.SixDigitKeypadInUse);
    clsDevices devices(connection);
    ASSERT_EQ(devices.UpdateFromDB(), kSuccess);
    std::int32_t qty = 0;
    ASSERT_EQ(devices.GetDeviceTypeQty(kDV900, qty), kSuccess);
    EXPECT_EQ(qty, 1);
    // Deleting the DV900 through DeleteDoor clears the six-digit flag and keeps the twelve-digit
    // one.
    ASSERT_EQ(DeleteDoor(bolt.door.ID, connection, facility), kSuccess);
    EXPECT_FALSE(facility.SixDigitKeypadInUse);
    EXPECT_TRUE(facility.TwelveDigitKeypadInUse);
}

TEST_F(DoorModelTest, FerryLogDatesReachTheDoorsOnce) {
    // DoorKey pads the facility number to three digits and the door number to four, so facility 7
    // and door 23 give F007-G001-P0023.
    EXPECT_EQ(DoorKey(7, 23), "F007-G001-P0023");
    // The log's seconds count in UTC; the doors' dates are local time, as the clock's are.
    const char* const zone = std::getenv("TZ");
    const std::string before = zone ? zone : "";
    // 1700000000 seconds is 22:13:20 on 14 November 2023 in UTC. That is 17:13:20 under EST5EDT
    // (standard time, five hours behind) and 23:13:20 under CET-1CEST. Each zone is set and tzset
    // called before converting.
    for (const auto& [name, local] :
         {std::pair{"UTC0", CivilDateTime{2023, 11, 14, 22, 13, 20}},
          std::pair{"EST5EDT", CivilDateTime{2023, 11, 14, 17, 13, 20}},
          std::pair{"CET-1CEST", CivilDateTime{2023, 11, 14, 23, 13, 20}}}) {
        ::setenv("TZ", name, 1);
        ::tzset();
        EXPECT_EQ(FromOleDate(*FerryLogDate("1700000000,Lobby,OK")), local) << name;
    }
    // TZ is restored or removed afterwards, so later tests run in the process's own zone.
    if (zone) {
        ::setenv("TZ", before.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
    // An empty log line yields no date.
    EXPECT_EQ(FerryLogDate(""), std::nullopt);

    // Only Lobby is named in the log, so only its LastProgrammed is set to the logged second and
    // Other keeps 0.
    facility.FaciltyNumber = 3;
    const std::int32_t lobby = AddDoor("Lobby");
    AddDoor("Other");
    root.Write("Export/Ferry.log",
               "[Programmed Locks]\r\n" + DoorKey(3, lobby) + "=1700000000,ok\r\n");
    UpdateDoorProgrammedStatus(connection);
    OleDate programmed = 0;
    ASSERT_EQ(doorStore.GetDoorLastProgrammedDate(lobby, programmed), kSuccess);
    EXPECT_EQ(FromOleDate(programmed), (CivilDateTime{2023, 11, 14, 22, 13, 20}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Door WHERE LastProgrammed = 0"), 1);

    // Setting every door to 5 shows whether the second pass over the same log writes anything.
    Exec("UPDATE Door SET LastProgrammed = 5");
    UpdateDoorProgrammedStatus(connection);  // the same log again: nothing to do
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Door WHERE LastProgrammed = 5"), 2);

    // The log's time is kept as seconds since 1970; the raw clock count stored by earlier
    // versions still tells the same log, and is rewritten once.
    INI settings(facility.Paths().SettingsFile());
    // The settings file records the log's modification time as whole seconds since 1970 followed
    // by a fraction. The first 11 characters cover the ten-digit seconds and the point.
    const auto modified = std::filesystem::last_write_time(root.path() / "Export/Ferry.log");
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::file_clock::to_sys(modified).time_since_epoch());
    EXPECT_EQ(settings.KeyGet("Settings", "FerryLogDate", "").substr(0, 11),
              std::to_string(seconds.count()) + ".");
    const auto raw =
        std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch());
    // After the setting is overwritten with the file clock's raw nanosecond count, the doors stay
    // at 5 and the setting is written back in the seconds form.
    settings.KeySave(std::to_string(raw.count()), "Settings", "FerryLogDate");
    UpdateDoorProgrammedStatus(connection);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Door WHERE LastProgrammed = 5"), 2);
    EXPECT_EQ(settings.KeyGet("Settings", "FerryLogDate", "").substr(0, 11),
              std::to_string(seconds.count()) + ".");
}

TEST_F(DoorModelTest, ALockProgrammedInTheSecondOfItsExportCountsAsProgrammedWithThatFile) {
    facility.FaciltyNumber = 3;
    const std::int32_t lobby = AddDoor("Lobby");
    // The door is modified 0.2 s and exported 0.8 s after the logged second 1700000000. Because
    // the log keeps whole seconds, both fall within that second, so the lock counts as programmed
    // and no device is left to program.
    const OleDate logged = *FerryLogDate("1700000000");
    Exec("UPDATE Door SET LastModified = " + std::to_string(logged + 0.2 / 86400.0));
    doorStore.SetDoorsLastExportedDate({lobby}, logged + 0.8 / 86400.0);
    root.Write("Export/Ferry.log",
               "[Programmed Locks]\r\n" + DoorKey(3, lobby) + "=1700000000,ok\r\n");
    UpdateDoorProgrammedStatus(connection);
    std::int32_t pending = -1;
    EXPECT_EQ(doorStore.GetDeviceToProgQty(pending), kSuccess);
    EXPECT_EQ(pending, 0);
}

}  // namespace
}  // namespace tessera
