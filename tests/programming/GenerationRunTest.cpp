#include "catalog/DeviceTypes.h"
#include "catalog/DoorLockType.h"
#include "programming/GenerationRun.h"
#include "store/StoreFixture.h"

namespace tessera {
namespace {

class GenerationRunTest : public test::StoreFixture {
protected:
    GenerationRunTest() {
        facility.FaciltyNumber = 1;
        std::filesystem::create_directories(root.path() / "Export");
        Exec("INSERT INTO tblUser (FirstName, LastName) VALUES ('Grace', 'Hopper')");
        Exec(
            "INSERT INTO Credential (CredName, CredOwnersUID, CredType, CredValue, CredFunction) VALUES ('PIN', 1, 1, '4821', 1)");
    }
    std::int32_t Door(const std::string& name, std::int32_t type) {
        DoorLockFields fields;
        GiveDoorLockType(fields, type, true, clsDeviceTypes(), facility);
        DeviceRecord door;
        door.Name = name;
        door.DevType = type;
        door.PropertyString = fields.PropertyString;
        door.CredentialSupport = fields.CredentialSupport;
        door.UserCapacity = fields.UserCapacity;
        door.LastModified = clock.Now();
        EXPECT_EQ(connection.SaveDevice(door), kSuccess);
        return door.ID;
    }
    bool Exists(const std::string& name) const {
        return std::filesystem::exists(root.path() / "Export" / name);
    }
};

TEST_F(GenerationRunTest, DoorsWithRightsAreWrittenIndexedAndMarkedExported) {
    const std::int32_t lobby = Door("Lobby", kQMLock);
    Exec("INSERT INTO Access (DoorNumber, UserNumber, CredNumber) VALUES (" +
         std::to_string(lobby) + ", 1, 1)");
    const auto result = ExportTouredDoorFiles(connection, ui, {lobby});
    ASSERT_EQ(result.filesWritten.size(), 2u);
    EXPECT_TRUE(Exists("00100100.D01"));
    EXPECT_TRUE(Exists("Capindex.ndx"));
    EXPECT_EQ(ScalarDouble("SELECT LastExported FROM Door"), clock.Now());
    EXPECT_EQ(
        Count(
            "SELECT UserList = ' ;Hopper, Grace;' FROM ExportedUsers WHERE DoorFile = '00100100.D01'"),
        1);

    clock.Set(clock.Now() + 1.0 / 24);
    ExportTouredDoorFiles(connection, ui, {lobby});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ExportedUsers"), 1);  // only the newest list is kept
    const std::string log = root.Read("LogFiles/" + facility.LogFileName);
    for (const char* line : {"<<<<< ExportTouredDoorFiles Initiated >>>>>",
                             "frmExportProgram.ExportTouredDoorFiles: 1 Doors Selected to Export",
                             "frmExportProgram.CreateDoorFile: Door File Written",
                             "frmExportProgram.ExportTouredDoorFiles: Capindex.ndx Written",
                             "<<<<< ExportTouredDoorFiles Completed >>>>>"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
}

TEST_F(GenerationRunTest, ARunWhereEveryDoorFailsLeavesNoIndex) {
    const std::int32_t a = Door("VaultA", kTarnexLock);
    const std::int32_t b = Door("VaultB", kTarnexLock);
    root.Write("Export/Capindex.ndx", "old index\r\n");
    const auto result = ExportTouredDoorFiles(connection, ui, {a, b});
    EXPECT_TRUE(result.filesWritten.empty());
    EXPECT_FALSE(Exists("Capindex.ndx"));
    EXPECT_EQ(
        ui.shown().back(),
        (ScriptedUi::Shown{
            "Critical Information",
            "The following Tarnex door(s) have no Access Rights and cannot be exported\r\nVaultA\r\nVaultB"}));
}

TEST_F(GenerationRunTest, WithTheProgrammerAtMostAHundredDoorsArePreselected) {
    for (int i = 0; i < 150; ++i) Door("Door" + std::to_string(i), kQMLock);
    EXPECT_EQ(PreselectedDoors(connection, ui).size(), 150u);
    facility.UseQUIP = true;
    EXPECT_EQ(PreselectedDoors(connection, ui).size(), 100u);
    EXPECT_EQ(ui.shown().back().text.rfind(
                  "The first 100 doors have been pre-selected for programming.", 0),
              0u);
}

TEST_F(GenerationRunTest, WithTheProgrammerAHundredAndFirstDoorIsRefused) {
    EXPECT_TRUE(WithinQuipDoorLimit(facility, ui, 101));
    facility.UseQUIP = true;
    EXPECT_TRUE(WithinQuipDoorLimit(facility, ui, 100));
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_FALSE(WithinQuipDoorLimit(facility, ui, 101));
    EXPECT_EQ(ui.shown().back(),
              (ScriptedUi::Shown{"QUIP Door Limit Exceeded!",
                                 "Up to 100 doors may be selected when using the QUIP programmer"}));
}

// Cancels as soon as the first door is announced, as a click during that door would.
class CancelAfterFirstDoorUi : public ScriptedUi {
public:
    void Progress(const std::string& text, double fraction) override {
        ScriptedUi::Progress(text, fraction);
        SetCancelRequested(true);
    }
};

TEST_F(GenerationRunTest, ACancelStopsBetweenDoorsAndIndexesOnlyTheWrittenFiles) {
    const std::int32_t first = Door("Lobby", kQMLock);
    Door("Yard", kQMLock);
    CancelAfterFirstDoorUi cancelling;
    const auto result = ExportTouredDoorFiles(connection, cancelling, {first, first + 1});
    ASSERT_EQ(result.filesWritten.size(), 2u);
    EXPECT_EQ(result.filesWritten[0].filename(), "00100100.D01");
    EXPECT_EQ(result.filesWritten[1].filename(), "Capindex.ndx");
    EXPECT_FALSE(Exists("00100100.D02"));
    const std::string index = root.Read("Export/Capindex.ndx");
    EXPECT_NE(index.find(";Lobby;"), std::string::npos);
    EXPECT_EQ(index.find(";Yard;"), std::string::npos);
}

TEST_F(GenerationRunTest, NoDoorsAtAll) {
    EXPECT_TRUE(PreselectedDoors(connection, ui).empty());
    EXPECT_EQ(ui.shown().back(),
              (ScriptedUi::Shown{"No Doors Found", "Define doors before attempting to program"}));
}

}  // namespace
}  // namespace tessera
