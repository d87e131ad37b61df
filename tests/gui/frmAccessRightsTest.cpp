/*
 * Exercises the access rights window, which pairs credentials held by people with doors and keeps
 * one Access row per pairing, with a TZInfo string whose n-th character marks time zone n. The
 * fixture seeds people, credentials and doors through the stores or raw SQL, opens the window, and
 * acts as a user would: it selects rows in the credential and door lists, clicks buttons and
 * toggles grid cells with Space. Results are read back from the database and from the scripted
 * UI's messages, with each confirmation answered by a queued answer.
 */
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTest>

#include "GuiFixture.h"
#include "catalog/CredentialTypes.h"
#include "catalog/DeviceTypes.h"
#include "catalog/DoorLockType.h"
#include "gui/RightsTableModel.h"
#include "gui/frmAccessRights.h"
#include "gui/frmChooseFromList.h"
#include "model/AccessRightsRules.h"
#include "store/DoorStore.h"
#include "store/PeopleStore.h"

namespace tessera {
namespace {

using gui::frmAccessRights;
using gui::frmChooseFromList;
using gui::RightsTableModel;

class frmAccessRightsTest : public test::GuiFixture {
protected:
    frmAccessRightsTest() { OpenFacility(); }

    // Returns the ID the store set on the record while saving it.
    std::int32_t AddOwner() {
        PersonRecord person;
        person.LastName = "Lovelace";
        person.FirstName = "Ada";
        EXPECT_EQ(PeopleStore(connection).SavePerson(person), kSuccess);
        return person.ID;
    }
    std::int32_t AddCredential(std::int32_t owner, std::int32_t type, const std::string& value) {
        // Inserts straight into Credential with CredFunction 1, then takes the largest CredUID as
        // the new row's ID.
        connection.Database().exec(
            "INSERT INTO Credential (CredName, CredOwnersUID, CredType, CredValue, CredFunction) "
            "VALUES ('c', " +
            std::to_string(owner) + ", " + std::to_string(type) + ", '" + value + "', 1)");
        return static_cast<std::int32_t>(Count("SELECT max(CredUID) FROM Credential"));
    }
    // A door with its lock type's defaults: capacity and the credential types it accepts.
    std::int32_t AddDoor(const std::string& name, std::int32_t type) {
        DoorLockFields fields;
        // Fills the lock type's default fields; copying them onto the record makes the door accept
        // the credential types and capacity of that lock type.
        GiveDoorLockType(fields, type, true, clsDeviceTypes(), facility);
        DeviceRecord door;
        door.Name = name;
        door.DevType = fields.Type;
        door.PropertyString = fields.PropertyString;
        door.CredentialSupport = fields.CredentialSupport;
        door.UserCapacity = fields.UserCapacity;
        EXPECT_EQ(DoorStore(connection).SaveDevice(door), kSuccess);
        return door.ID;
    }
    std::string Zones(std::int32_t door) {
        // group_concat joins the TZInfo of every right at the door with commas, so two rights read
        // "10000000,10000000".
        return connection.Database()
            .execAndGet("SELECT group_concat(TZInfo) FROM Access WHERE DoorNumber = " +
                        std::to_string(door))
            .getString();
    }

    void Open() {
        // Kept as a member so the helpers can find its child widgets by object name.
        window = std::make_unique<frmAccessRights>(facility, connection, ui, nullptr);
        window->show();
    }
    QTableView* Table(const char* name) { return window->findChild<QTableView*>(name); }
    // Selects the row of the list whose column shows the text, adding it to the selection.
    void Pick(const char* table, int column, const QString& text) {
        QTableView* view = Table(table);
        // Searches from row 0 for exactly one exact display match in the column; the assertion
        // requires that the text is found.
        const QModelIndexList found = view->model()->match(
            view->model()->index(0, column), Qt::DisplayRole, text, 1, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        // Select with Rows adds the row to the selection rather than replacing it, so two Picks on
        // tblCredentials select both credentials.
        view->selectionModel()->setCurrentIndex(
            found.front(), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Space on a time zone cell of the grid, as the keyboard toggles it.
    void Toggle(int row, int zone) {
        QTableView* grid = Table("tblRights");
        // Zones count from 1, so zone z sits in column kFirstZone + z - 1.
        grid->setCurrentIndex(grid->model()->index(row, RightsTableModel::kFirstZone + zone - 1));
        QTest::keyClick(grid, Qt::Key_Space);
    }
    void Click(const char* button) {
        QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
    }

    std::unique_ptr<frmAccessRights> window;
};

TEST_F(frmAccessRightsTest, WithoutDoorsOrHeldCredentialsTheWindowDoesNotOpen) {
    AddDoor("Lobby", kQMLock);
    // A door exists but no credential is held, so Open refuses and shows the single explanation.
    EXPECT_FALSE(frmAccessRights::Open(facility, connection, ui));
    EXPECT_EQ(
        ui.shown(),
        (std::vector<ScriptedUi::Shown>{
            {"Go to Door or Users to Assign Access Rights",
             "There must be at least one door created and at least one credential assigned to a "
             "user to assign access rights."}}));
}

TEST_F(frmAccessRightsTest, AddGivesTheSelectedCredentialsRightsAtTheSelectedDoor) {
    const std::int32_t owner = AddOwner();
    AddCredential(owner, kCredPIN, "2610");
    AddCredential(owner, kCredCard, "0000000400000001");
    AddCredential(owner, kCredCard, "0000000400000002");
    const std::int32_t lobby = AddDoor("Lobby", kQMLock);
    AddDoor("Lab", kQMLock);
    Open();
    // Picks the PIN and the second card, leaving the first card out. Add at Lobby then makes two
    // rights, each starting with only zone 1 set.
    Pick("tblCredentials", 1, "2610");
    Pick("tblCredentials", 1, "0000000400000002");
    Pick("tblDoors", 0, "Lobby");
    Click("cmdAdd");

    EXPECT_EQ(Zones(lobby), "10000000,10000000");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Access"), 2);
    EXPECT_EQ(Table("tblRights")->model()->rowCount(), 2);
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(frmAccessRightsTest, TheGridOffersOnlyTheLocksTimeZonesAndRefusesOneTooMany) {
    const std::int32_t owner = AddOwner();
    const std::int32_t hand = AddCredential(owner, kCredHand, "FFFFFFFFFFFFFFFFFF");
    const std::int32_t controller = AddDoor("Controller", kPalmgateQM);
    // The right is made through AddAccessRights before the window opens, so the grid has one row.
    ASSERT_EQ(AddAccessRights({hand}, {controller}, connection, ui), 1);
    Open();
    Pick("tblDoors", 0, "Controller");
    QAbstractItemModel* grid = Table("tblRights")->model();
    // For this lock type only zones 1 to 5 are enabled cells; every later zone up to kTimeZones is
    // disabled.
    for (int zone = 1; zone <= RightsTableModel::kTimeZones; ++zone) {
        const bool offered =
            grid->index(0, RightsTableModel::kFirstZone + zone - 1).flags() & Qt::ItemIsEnabled;
        EXPECT_EQ(offered, zone <= 5) << zone;
    }
    // Zone 6 is not offered, so the key press leaves the right unchanged.
    Toggle(0, 6);
    EXPECT_EQ(Zones(controller), "10000000");

    // Zone 1 is already set, so after these three toggles the right holds four zones. That is this
    // door's limit, so toggling zone 5 is refused with a message and its cell stays unchecked.
    Toggle(0, 2);
    Toggle(0, 3);
    Toggle(0, 4);
    EXPECT_EQ(Zones(controller), "11110000");
    Toggle(0, 5);
    EXPECT_EQ(
        ui.shown(),
        (std::vector<ScriptedUi::Shown>{
            {"Data Entry Error", "At most 4 time zones can be set on one right of this door."}}));
    EXPECT_EQ(Zones(controller), "11110000");
    EXPECT_EQ(grid->index(0, RightsTableModel::kFirstZone + 4).data(Qt::CheckStateRole),
              Qt::Unchecked);
}

TEST_F(frmAccessRightsTest, DeletingTheLastRightOfATarnexDoorSaysItCannotBeProgrammed) {
    const std::int32_t owner = AddOwner();
    const std::int32_t key = AddCredential(owner, kCredTarnex, "1C0000000DE22B01");
    const std::int32_t vault = AddDoor("Vault", kTarnexLock);
    ASSERT_EQ(AddAccessRights({key}, {vault}, connection, ui), 1);
    Open();
    Pick("tblDoors", 0, "Vault");
    Table("tblRights")->selectRow(0);
    // Yes answers the deletion confirmation. The second message then names the Tarnex door that is
    // left with no rights.
    ui.QueueAnswer(Answer::Yes);
    Click("cmdDelete");

    EXPECT_EQ(ui.shown(),
              (std::vector<ScriptedUi::Shown>{
                  {"Confirm Deletion", "Are you sure?"},
                  {"Critical Information",
                   "The last Access Right has been deleted from the following Tarnex Door(s) "
                   "\r\nVault\r\nYou will not be able to program these doors until they have at "
                   "least one access right."}}));
    EXPECT_EQ(Table("tblRights")->model()->rowCount(), 0);
}

TEST_F(frmAccessRightsTest, CopyByDoorAsksBeforeReplacingTheChosenDoorsRights) {
    const std::int32_t owner = AddOwner();
    const std::int32_t pin = AddCredential(owner, kCredPIN, "2610");
    const std::int32_t lobby = AddDoor("Lobby", kQMLock);
    const std::int32_t lab = AddDoor("Lab", kQMLock);
    AddDoor("Dock", kQMLock);
    ASSERT_EQ(AddAccessRights({pin}, {lobby}, connection, ui), 1);
    ASSERT_EQ(SetRightTimeZones(pin, lobby, "11000000", connection, ui), kSuccess);
    Open();
    Pick("tblDoors", 0, "Lobby");
    QStringList offered;
    // Runs on the next chooser shown. It records every door offered, selects the one whose text
    // starts with "Lab " and accepts.
    OnNextModal<frmChooseFromList>([&offered](frmChooseFromList& chooser) {
        auto* list = chooser.findChild<QListWidget*>("lstTargets");
        for (int row = 0; row < list->count(); ++row) offered << list->item(row)->text();
        const auto lab = list->findItems("Lab ", Qt::MatchStartsWith);
        ASSERT_EQ(lab.size(), 1);
        lab.front()->setSelected(true);
        chooser.accept();
    });
    ui.QueueAnswer(Answer::Yes);
    Click("cmdCopyByDoor");

    // Only Lab and Dock are offered; Lobby, the source door, is left out.
    EXPECT_EQ(offered.size(), 2);
    EXPECT_EQ(ui.shown(), (std::vector<ScriptedUi::Shown>{
                              {"Confirm Copy",
                               "ALL Existing Access Rights and Time Zone Settings Will Be REMOVED "
                               "BEFORE COPY. Continue?"}}));
    // After the replacement is confirmed, Lab holds the PIN's right with Lobby's zones.
    EXPECT_EQ(Zones(lab), "11000000");
}

// With rows in every list, Tab and Shift+Tab still go from control to control (the arrows move
// within a list), and each list is reached by the Alt letter of its heading.
TEST_F(frmAccessRightsTest, TabAndAltLettersReachEveryList) {
    const std::int32_t pin = AddCredential(AddOwner(), kCredPIN, "2610");
    const std::int32_t lobby = AddDoor("Lobby", kQMLock);
    AddDoor("Lab", kQMLock);
    ASSERT_EQ(AddAccessRights({pin}, {lobby}, connection, ui), 1);
    Open();
    window->activateWindow();
    // Key clicks go to the focus widget, which needs an active window, so the test waits for
    // activation before typing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Pick("tblDoors", 0, "Lobby");
    ASSERT_EQ(Table("tblRights")->model()->rowCount(), 1);
    const auto focused = [] { return QApplication::focusWidget()->objectName().toStdString(); };
    const std::vector<std::string> order{"txtFilter", "tblCredentials", "tblDoors", "tblRights",
                                         "cmdAdd"};
    window->findChild<QWidget*>("txtFilter")->setFocus();
    // Each Tab must land on the next name in order, starting from txtFilter.
    for (std::size_t next = 1; next < order.size(); ++next) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(focused(), order[next]);
    }
    // The condition tests back and then decrements it, so the body sees indexes size-2 down to 0
    // and walks Shift+Tab back to txtFilter.
    for (std::size_t back = order.size() - 1; back-- > 0;) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focused(), order[back]);
    }
    QTableView* rights = Table("tblRights");
    rights->setCurrentIndex(rights->model()->index(0, 0));
    // With a current cell, Right moves to the next column inside tblRights instead of leaving the
    // list.
    QTest::keyClick(rights, Qt::Key_Right);
    EXPECT_EQ(rights->currentIndex().column(), 1);
    const std::pair<Qt::Key, std::string> letters[]{
        {Qt::Key_E, "tblCredentials"}, {Qt::Key_O, "tblDoors"}, {Qt::Key_R, "tblRights"}};
    for (const auto& [letter, list] : letters) {
        // Focus is reset to cmdAdd before each letter, so reaching the list cannot be due to focus
        // already being there.
        window->findChild<QWidget*>("cmdAdd")->setFocus();
        QTest::keyClick(window.get(), letter, Qt::AltModifier);
        EXPECT_EQ(focused(), list);
    }
}

// Nothing is cut, at the first size nor made as small as it goes: every column of the three
// lists is as wide as its header and its longest cell.
TEST_F(frmAccessRightsTest, EveryColumnIsWideEnoughForItsHeaderAndCells) {
    PersonRecord owner;
    owner.LastName = "Featherstonehaug";
    owner.FirstName = "Alexandrina Mary";
    ASSERT_EQ(PeopleStore(connection).SavePerson(owner), kSuccess);
    const std::int32_t card = AddCredential(owner.ID, kCredCard, "0000000400000001");
    const std::int32_t door = AddDoor("Main Entrance North Wing", kQMLock);
    AddAccessRights({card}, {door}, connection, ui);
    // Removing the saved geometry makes the window open at its first size, not at one stored by
    // another test.
    QSettings().remove("frmAccessRights/geometry");
    Open();
    Pick("tblDoors", 0, "Main Entrance North Wing");
    const auto expectWhole = [this](const char* when) {
        for (const char* name : {"tblCredentials", "tblDoors", "tblRights"}) {
            QHeaderView* header = Table(name)->horizontalHeader();
            const QAbstractItemView* cells = Table(name);  // the view's measure of the cells
            for (int column = 0; column < header->count(); ++column) {
                SCOPED_TRACE(std::string(when) + " " + name + " " +
                             header->model()->headerData(column, Qt::Horizontal).toString()
                                 .toStdString());
                // sectionSizeHint covers the header text and sizeHintForColumn covers the widest
                // cell; the column must fit both.
                EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column));
                EXPECT_GE(header->sectionSize(column), cells->sizeHintForColumn(column));
            }
        }
    };
    expectWhole("first size");
    // Asks for 1 by 1; the window stops at its minimum size, and processEvents lets the layout
    // settle before the columns are checked again.
    window->resize(1, 1);
    QApplication::processEvents();
    expectWhole("smallest");
}

}  // namespace
}  // namespace tessera
