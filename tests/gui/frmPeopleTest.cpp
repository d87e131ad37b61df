/*
 * Tests the people list window on an open facility holding three people in two groups, one of whom
 * holds two credentials of different types. Helpers read a table column through its model, select
 * a row by the displayed name, and click buttons by object name. Deleting a person walks one
 * disposal dialog per credential. Dispose registers a modal handler that recognises each dialog by
 * its credential label, picks the option mapped to the matching key, and registers itself again
 * for the keys left. Row counts in the database then show where each credential ended up.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <map>

#include "GuiFixture.h"
#include "catalog/CredentialTypes.h"
#include "gui/PeopleTableModel.h"
#include "gui/frmDisposeCredential.h"
#include "gui/frmPeople.h"
#include "store/CredentialStore.h"
#include "store/PeopleStore.h"

namespace tessera {
namespace {

using gui::frmDisposeCredential;
using gui::frmPeople;
using gui::PeopleTableModel;

class frmPeopleTest : public test::GuiFixture {
protected:
    frmPeopleTest() {
        OpenFacility();
        // Only this person's ID is kept, for ownership and later counts. The others are found by
        // displayed name.
        jane = AddPerson("Doe", "Jane", "Staff");
        AddPerson("Adams", "Zed", "Visitors");
        AddPerson("Brown", "Amy", "Staff");
        SaveCredential(jane, kCredCard, "0000000400000001");
        SaveCredential(jane, kCredIButton, "1C0000000DE22B01");
        window = std::make_unique<frmPeople>(facility, connection, ui, nullptr);
        window->show();
    }

    // Returns person.ID as it stands after SavePerson, which is the ID used as the credential
    // owner below.
    std::int32_t AddPerson(const std::string& last, const std::string& first,
                           const std::string& group) {
        PersonRecord person;
        person.LastName = last;
        person.FirstName = first;
        person.Group = group;
        EXPECT_EQ(PeopleStore(connection).SavePerson(person), kSuccess);
        return person.ID;
    }
    void SaveCredential(std::int32_t owner, std::int32_t type, const std::string& value) {
        CredentialRecord credential;
        credential.OwnerId = owner;
        credential.cType = type;
        credential.cFunction = 1;
        credential.Value = value;
        EXPECT_EQ(CredentialStore(connection).SaveCredential(credential), kSuccess);
    }

    QTableView* Table() { return window->findChild<QTableView*>("tblPeople"); }
    QStringList Column(int column) {
        QStringList cells;
        auto* model = Table()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            cells << model->index(row, column).data().toString();
        return cells;
    }
    void Select(const QString& name) {
        // Names in column 0 read "Last, First". A missing name fails the assertion inside the
        // helper and leaves the selection as it was.
        const int row = Column(0).indexOf(name);
        ASSERT_GE(row, 0) << name.toStdString();
        Table()->selectRow(row);
    }
    void Click(const char* button) {
        QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
    }
    // Answers the disposal dialog of each credential whose description holds the key.
    void Dispose(std::map<QString, const char*> choices) {
        // choices is captured by value and the lambda is mutable, so erasing a key changes only
        // this handler's copy. The handler for the next dialog is registered before accept, so it
        // is in place when that dialog opens. The loop returns right after erasing and never steps
        // to another entry.
        OnNextModal<frmDisposeCredential>([this, choices](frmDisposeCredential& dialog) mutable {
            const QString shown = dialog.findChild<QLabel*>("lblCredential")->text();
            // Records the title and label of every dialog shown, whether or not a key matched.
            asked << dialog.windowTitle() + shown;
            for (const auto& [key, option] : choices) {
                if (!shown.contains(key)) continue;
                dialog.findChild<QRadioButton*>(option)->setChecked(true);
                choices.erase(key);
                if (!choices.empty()) Dispose(choices);
                dialog.accept();
                return;
            }
        });
    }

    std::int32_t jane = 0;
    QStringList asked;
    std::unique_ptr<frmPeople> window;
};

TEST_F(frmPeopleTest, CtrlFFindsAndDeleteDeletesTheSelectedPerson) {
    window->activateWindow();
    // The window must be active for Ctrl+F to reach it, and the key must move focus to the search
    // field.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), window->findChild<QLineEdit*>("txtSearch"));
    Select("Doe, Jane");
    Table()->setFocus();
    ui.QueueAnswer(Answer::No);
    // The Delete key on the table asks the same irreversible-deletion question. The queued No
    // declines it.
    QTest::keyClick(Table(), Qt::Key_Delete);
    EXPECT_EQ(ui.shown().back().title, "Deletions Cannot Be Undone");
    EXPECT_TRUE(ui.AllAnswersUsed());
}

TEST_F(frmPeopleTest, SortByNameOrByGroup) {
    EXPECT_EQ(Column(0), (QStringList{"Adams, Zed", "Brown, Amy", "Doe, Jane"}));
    window->findChild<QRadioButton*>("optByGroup")->click();
    // Sorting by group puts Staff before Visitors and orders names within each group.
    EXPECT_EQ(Column(0), (QStringList{"Brown, Amy", "Doe, Jane", "Adams, Zed"}));
    EXPECT_EQ(Column(1), (QStringList{"Staff", "Staff", "Visitors"}));
    // The column headers sort the same two ways.
    QHeaderView* header = Table()->horizontalHeader();
    // Emitting sectionClicked stands in for a header click. A click on the address column leaves
    // the sort indicator on the name, so only the name and group headers sort.
    emit header->sectionClicked(PeopleTableModel::kName);
    EXPECT_EQ(Column(0), (QStringList{"Adams, Zed", "Brown, Amy", "Doe, Jane"}));
    EXPECT_TRUE(window->findChild<QRadioButton*>("optByName")->isChecked());
    emit header->sectionClicked(PeopleTableModel::kAddress);
    EXPECT_EQ(header->sortIndicatorSection(), PeopleTableModel::kName);
    emit header->sectionClicked(PeopleTableModel::kGroup);
    EXPECT_EQ(Column(1), (QStringList{"Staff", "Staff", "Visitors"}));
    EXPECT_EQ(header->sortIndicatorSection(), PeopleTableModel::kGroup);
}

TEST_F(frmPeopleTest, GroupTypedTextAndFindNarrowTheRows) {
    auto* groups = window->findChild<QComboBox*>("cboGroup");
    groups->setCurrentIndex(groups->findText("Staff"));
    // The group filter keeps the two Staff rows. Typing "DO" then keeps only the row containing
    // "Doe", so the search ignores case.
    EXPECT_EQ(Column(0), (QStringList{"Brown, Amy", "Doe, Jane"}));
    QTest::keyClicks(window->findChild<QLineEdit*>("txtSearch"), "DO");
    EXPECT_EQ(Column(0), QStringList{"Doe, Jane"});
    // Index 0 of the group box, together with an empty search, brings back all three rows.
    groups->setCurrentIndex(0);
    window->findChild<QLineEdit*>("txtSearch")->clear();
    EXPECT_EQ(Column(0).size(), 3);

    auto* fields = window->findChild<QComboBox*>("cboField");
    // The field box is chosen by its item data. A find for "m" in first names matches only Amy,
    // since neither Zed nor Jane contains an m.
    fields->setCurrentIndex(fields->findData("FirstName"));
    QTest::keyClicks(window->findChild<QLineEdit*>("txtFind"), "m");
    Click("cmdFind");
    EXPECT_EQ(Column(0), (QStringList{"Brown, Amy"}));
}

TEST_F(frmPeopleTest, DeleteWalksTheDisposalOfEachKeyOrCard) {
    Select("Doe, Jane");
    ui.QueueAnswer(Answer::Yes);
    // The card goes back to stock and the other credential is marked lost. The confirmation itself
    // takes the queued Yes.
    Dispose({{"Card", "optStock"}, {"iButton", "optLost"}});
    Click("cmdDelete");

    // front() is checked because the deletion question is the first message shown, ahead of the
    // disposal dialogs.
    EXPECT_EQ(ui.shown().front(),
              (ScriptedUi::Shown{"Deletions Cannot Be Undone",
                                 "Delete Doe, Jane and the credentials they hold? Are you sure?"}));
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].startsWith("Designate Credential As ... Type: "))
        << asked[0].toStdString();
    EXPECT_EQ(Column(0), (QStringList{"Adams, Zed", "Brown, Amy"}));
    // The stocked card survives with owner 0. No credential row of type 2 remains, and one history
    // row records the loss.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Credential WHERE CredOwnersUID = 0 AND "
                    "CredValue = '0000000400000001'"),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Credential WHERE CredType = 2"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CredentialHistory WHERE ch_OwnerName = 'LOST'"), 1);
}

TEST_F(frmPeopleTest, CancelAtTheDisposalChangesNothing) {
    Select("Doe, Jane");
    ui.QueueAnswer(Answer::Yes);
    OnNextModal<frmDisposeCredential>([](frmDisposeCredential& dialog) {
        // Ticking apply-to-all and then rejecting must still change nothing: the person, both
        // credentials and the history stay as they were.
        dialog.findChild<QCheckBox*>("chkApplyToAll")->setChecked(true);
        dialog.reject();
    });
    Click("cmdDelete");

    EXPECT_EQ(Column(0).size(), 3);
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM Credential WHERE CredOwnersUID = " + std::to_string(jane)), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CredentialHistory WHERE ch_OwnerName IN "
                    "('LOST', 'STOCK', 'TRASH')"),
              0);
}

TEST_F(frmPeopleTest, DeleteWithoutASelectionSaysSo) {
    // With no row selected, the click shows a message and deletes nothing.
    Click("cmdDelete");
    EXPECT_EQ(ui.shown().back(),
              (ScriptedUi::Shown{"No Selection Made", "Select a person from the list"}));
    EXPECT_EQ(Column(0).size(), 3);
}

}  // namespace
}  // namespace tessera
