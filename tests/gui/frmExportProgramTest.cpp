/*
 * Drives the export-program window over doors saved in a fixture facility. It checks which doors
 * the window preselects, the 100-door cap when the QUIP programmer is used, and that a run's files
 * match the core export's. Door saves a device record whose lock fields come from
 * GiveDoorLockType; a LastProgrammed of zero makes the door pending. TakeExported reads and then
 * deletes the export folder, so the files of one run can be compared with those of a second run by
 * ExportTouredDoorFiles over the same doors. Tick and Ticked work on the check column of the
 * tblDoors model.
 */
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <map>

#include "GuiFixture.h"
#include "catalog/DeviceTypes.h"
#include "catalog/DoorLockType.h"
#include "gui/frmExportProgram.h"
#include "programming/GenerationRun.h"
#include "store/DoorStore.h"

namespace tessera {
namespace {

using gui::frmExportProgram;
using Files = std::map<std::string, std::string>;  // name -> bytes

class frmExportProgramTest : public test::GuiFixture {
protected:
    frmExportProgramTest() {
        OpenFacility();
        // The folder is made up front because both the window's runs and TakeExported's
        // directory_iterator expect it to exist.
        std::filesystem::create_directories(facility.ExportPath());
    }

    std::int32_t Door(const std::string& name, std::int32_t type, bool pending = true) {
        DoorLockFields fields;
        GiveDoorLockType(fields, type, true, clsDeviceTypes(), facility);
        DeviceRecord door;
        door.Name = name;
        door.DevType = type;
        door.PropertyString = fields.PropertyString;
        door.CredentialSupport = fields.CredentialSupport;
        door.UserCapacity = fields.UserCapacity;
        // LastModified sits one unit before now. A LastProgrammed of zero is older than that,
        // while now is newer, so only doors left at pending=true come out needing programming, as
        // the first test expects.
        door.LastModified = clock.Now() - 1;
        door.LastProgrammed = pending ? 0 : clock.Now();
        EXPECT_EQ(DoorStore(connection).SaveDevice(door), kSuccess);
        // The returned ID is what ChosenDoors results are compared with, so the tests rely on
        // SaveDevice filling it in.
        return door.ID;
    }
    void GrantGraceHopper(std::int32_t door) {
        // These inserts assume a fresh database: the user and the credential are taken to get
        // number 1, which the Access row then names for the given door.
        connection.Database().exec(
            "INSERT INTO tblUser (FirstName, LastName) VALUES ('Grace', 'Hopper')");
        connection.Database().exec(
            "INSERT INTO Credential (CredName, CredOwnersUID, CredType, CredValue, CredFunction) "
            "VALUES ('PIN', 1, 1, '4821', 1)");
        connection.Database().exec(
            "INSERT INTO Access (DoorNumber, UserNumber, CredNumber) VALUES (" +
            std::to_string(door) + ", 1, 1)");
    }
    // Reads and removes everything in the export folder.
    Files TakeExported() {
        // Keyed by file name, so two runs' outputs compare as whole maps whatever order the
        // directory lists them in.
        Files files;
        for (const auto& entry : std::filesystem::directory_iterator(facility.ExportPath())) {
            // root.Read takes a path under the fixture root, hence the relative path.
            files[entry.path().filename().string()] =
                root.Read(std::filesystem::relative(entry.path(), root.path()));
            // Emptying the folder keeps a later run's files from being mixed with these.
            std::filesystem::remove(entry.path());
        }
        return files;
    }
    static void Tick(frmExportProgram& window, int row, bool on) {
        QAbstractItemModel* model = window.findChild<QTableView*>("tblDoors")->model();
        // Setting CheckStateRole through the model goes through the same path as a user's tick, so
        // the window's refusal logic runs.
        model->setData(model->index(row, 0), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    static bool Ticked(frmExportProgram& window, int row) {
        QAbstractItemModel* model = window.findChild<QTableView*>("tblDoors")->model();
        return model->index(row, 0).data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
    }
};

TEST_F(frmExportProgramTest, PreselectsExactlyTheDoorsNeedingProgramming) {
    // Of four doors, only Lobby and Vault are pending and programmable. Office was programmed
    // after its last change, and Shed is mechanical.
    const std::int32_t lobby = Door("Lobby", kQMLock);
    Door("Office", kQMLock, false);
    Door("Shed", kMechanical);
    const std::int32_t vault = Door("Vault", kDV900);
    frmExportProgram window(facility, connection, ui);
    EXPECT_EQ(window.Rows(), 4);
    EXPECT_EQ(window.ChosenDoors(), (std::vector<std::int32_t>{lobby, vault}));
    Tick(window, 2, true);  // the mechanical lock has no program to write
    // The tick on Shed's row is ignored, so the chosen list is unchanged.
    EXPECT_EQ(window.ChosenDoors(), (std::vector<std::int32_t>{lobby, vault}));
}

TEST_F(frmExportProgramTest, WithTheProgrammerA101stDoorIsRefused) {
    facility.UseQUIP = true;
    // Numbering from 1000 gives the 101 names equal length, so they sort in creation order and row
    // 100 is the last door.
    for (int i = 0; i < 101; ++i) Door("Door" + std::to_string(1000 + i), kQMLock);
    frmExportProgram window(facility, connection, ui);
    // Only the first 100 pending doors are preselected, leaving the 101st unticked.
    ASSERT_EQ(window.ChosenDoors().size(), 100u);
    ASSERT_FALSE(Ticked(window, 100));
    Tick(window, 100, true);
    EXPECT_FALSE(Ticked(window, 100));
    EXPECT_EQ(window.ChosenDoors().size(), 100u);
    EXPECT_EQ(
        ui.shown().back(),
        (ScriptedUi::Shown{"QUIP Door Limit Exceeded!",
                           "Up to 100 doors may be selected when using the QUIP programmer"}));
    // Unticking row 0 frees a place under the cap, so row 100 can now be ticked.
    Tick(window, 0, false);
    Tick(window, 100, true);
    EXPECT_TRUE(Ticked(window, 100));
}

TEST_F(frmExportProgramTest, ARunWritesWhatTheCoreRunWritesAndReportsAnUnreachableTerminal) {
    const std::int32_t lobby = Door("Lobby", kQMLock);
    const std::int32_t vault = Door("Vault", kDV900);
    // The Vantor terminal cannot be reached in the fixture, which gives the error message checked
    // below while the two lock doors are still written.
    Door("Terminal", kVantor);
    Door("Office", kQMLock, false);
    GrantGraceHopper(lobby);
    frmExportProgram window(facility, connection, ui);
    // Generate still returns true and reports files written even though one door failed.
    ASSERT_TRUE(window.Generate());
    EXPECT_TRUE(window.FilesWritten());
    EXPECT_EQ(ui.shown().back(),
              (ScriptedUi::Shown{"Error During Programming",
                                 "Unable to program, check door connection settings and "
                                 "connections."}));
    const Files written = TakeExported();
    EXPECT_EQ(written.size(), 5u);  // two door files, their user lists and the index

    // Runs the core export over the same two doors. Its output must equal the window's byte for
    // byte.
    ExportTouredDoorFiles(connection, ui, {lobby, vault});
    EXPECT_EQ(TakeExported(), written);
    for (const std::int32_t door : {lobby, vault}) {
        OleDate exported = 0;
        EXPECT_EQ(DoorStore(connection).GetDoorLastExportDate(door, exported), kSuccess);
        // Each exported door's last export date is the fixture clock's now.
        EXPECT_EQ(exported, clock.Now()) << door;
    }
}

TEST_F(frmExportProgramTest, ACancelDuringTheFirstDoorLeavesItWholeAndIndexedAlone) {
    const std::int32_t lobby = Door("Lobby", kQMLock);
    Door("Yard", kQMLock);
    GrantGraceHopper(lobby);
    frmExportProgram window(facility, connection, ui);
    auto* cancel = window.findChild<QPushButton*>("cmdCancel");
    // The first move of the progress bar above zero clicks Cancel, which lands while Lobby is
    // being written.
    QObject::connect(window.findChild<QProgressBar*>("prgExport"), &QProgressBar::valueChanged,
                     cancel, [cancel](int value) {
                         if (value > 0) cancel->click();
                     });
    ASSERT_TRUE(window.Generate());
    const Files written = TakeExported();
    ASSERT_EQ(written.size(), 3u);  // the door file, its user list and the index
    // The index holds Lobby between semicolons but never mentions Yard.
    const std::string index = written.at("Capindex.ndx");
    EXPECT_NE(index.find(";Lobby;"), std::string::npos);
    EXPECT_EQ(index.find(";Yard;"), std::string::npos);

    ExportTouredDoorFiles(connection, ui, {lobby});
    // The core export of Lobby alone gives the same three files. The cancelled run therefore
    // finished Lobby whole and indexed only it.
    EXPECT_EQ(TakeExported(), written);
}

}  // namespace
}  // namespace tessera
