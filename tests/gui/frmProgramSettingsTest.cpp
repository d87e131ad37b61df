/*
 * Drives the program settings dialog through its named child widgets and checks what pressing OK
 * or Purge Now leaves behind: the Tesdat.ini text under the fixture root, the fields of the
 * in-memory facility, and the Facility and Audits tables. Each test builds the dialog on the
 * fixture's facility and scripted UI, edits widgets found by object name, then reads the results
 * back. The scripted UI records every message shown and hands out queued answers in order. A
 * refused value must leave the window open and both the file and the facility unchanged. Tests
 * that touch facility columns first open the facility and read its settings; the others pass a
 * null connection.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "GuiFixture.h"
#include "gui/frmProgramSettings.h"
#include "store/DoorStore.h"
#include "store/FacilityRow.h"

namespace tessera {
namespace {

using gui::frmProgramSettings;

class frmProgramSettingsTest : public test::GuiFixture {
protected:
    // Looks up a child by object name. When no child matches, a failure naming it is recorded, and
    // the pointer is returned either way.
    template <typename W>
    W* Find(QWidget& window, const char* name) {
        W* widget = window.findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Presses the dialog's Ok standard button with a mouse click, so any checks wired to that
    // button run as they would for a person.
    void ClickOk(QWidget& window) {
        QTest::mouseClick(Find<QDialogButtonBox>(window, "buttons")->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    }
    // Reads the settings file afresh on each call, so every check sees what the last save wrote
    // rather than an earlier copy.
    std::string Settings() const { return root.Read("Tesdat.ini"); }
    // Inserts count audit rows for door 1 through one prepared statement, rebinding only the date;
    // with count 30, the table gains 30 rows.
    void AddAudits(int count) {
        SQLite::Statement insert(connection.Database(),
                                 "INSERT INTO Audits (AuDoorNumber, AuFunction, AuName, AuDate) "
                                 "VALUES (1, 'N', 'Someone', ?)");
        for (int i = 1; i <= count; ++i) {
            // Each row's date is i/1440 past the same starting day, so no two rows share a date
            // and their order follows i.
            insert.bind(1, ToOleDate(2026, 1, 1) + i / 1440.0);
            insert.exec();
            // Resetting lets the same statement run again with the next binding.
            insert.reset();
        }
    }
};

TEST_F(frmProgramSettingsTest, OkSavesTheSettingsFileAndTheFacilityRow) {
    OpenFacility();
    // Loads the stored settings into the facility before the dialog opens, so the UseWarnings
    // check below sees a stored value.
    ASSERT_TRUE(ReadFacilitySettings(facility, connection, ui));
    frmProgramSettings window(facility, &connection, ui);
    window.show();
    EXPECT_TRUE(Find<QCheckBox>(window, "chkUseWarnings")->isChecked());
    Find<QCheckBox>(window, "chkUseWarnings")->setChecked(false);
    Find<QSpinBox>(window, "spnMaxAudits")->setValue(100000);
    // The disk space label follows the audit count as soon as the spin box changes, before OK is
    // pressed.
    EXPECT_EQ(Find<QLabel>(window, "lblDiskSpace")->text(), "Disk Space Required: 8.58 MB");
    Find<QSpinBox>(window, "spnPinDigits")->setValue(4);
    Find<QCheckBox>(window, "chkUseCard")->setChecked(false);
    ClickOk(window);

    EXPECT_EQ(window.result(), QDialog::Accepted);
    // No message was shown, so the save passed every check.
    EXPECT_TRUE(ui.shown().empty());
    // Settings lines end in CRLF, so the search includes the line ending to match a whole line.
    EXPECT_NE(Settings().find("usewarnings=False\r\n"), std::string::npos);
    EXPECT_NE(Settings().find("Auditqty=100000\r\n"), std::string::npos);
    EXPECT_FALSE(facility.UseWarnings);
    // The PIN digits and card choices land in the Facility table rather than in the settings file.
    EXPECT_EQ(Count("SELECT NoAutoDigits FROM Facility"), 4);
    EXPECT_EQ(Count("SELECT UseCard FROM Facility"), 0);
}

// The fixed default expiry takes the date typed; one that cannot be read keeps the window open.
TEST_F(frmProgramSettingsTest, TheTransferToolIsChosenHereAndMustRun) {
    OpenFacility();
    ASSERT_TRUE(ReadFacilitySettings(facility, connection, ui));
    frmProgramSettings window(facility, &connection, ui);
    window.show();
    // The field opens on the tool already held by the facility.
    auto* tool = Find<QLineEdit>(window, "txtTransferTool");
    EXPECT_EQ(tool->text().toStdString(), facility.TransferTool);
    // The settings file exists but is not a program, so choosing it must fail the check that the
    // tool can run.
    const std::string notAProgram = (root.path() / "Tesdat.ini").string();
    tool->setText(QString::fromStdString(notAProgram));
    ClickOk(window);
    // The refusal leaves the dialog without an accepted result, and the message quotes the path
    // typed.
    EXPECT_NE(window.result(), QDialog::Accepted);
    EXPECT_EQ(ui.shown().back(),
              (ScriptedUi::Shown{"Transfer Tool", "The transfer tool cannot be run: " +
                                                      notAProgram +
                                                      "\nChoose the program that carries the "
                                                      "files to the programmer."}));
    // /bin/true runs and exits, so the same OK now accepts, and the path reaches both the facility
    // and the file.
    tool->setText("/bin/true");
    ClickOk(window);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(facility.TransferTool, "/bin/true");
    EXPECT_NE(Settings().find("TransferTool=/bin/true\r\n"), std::string::npos);
}

// A usual path shows whole in each path field, at the first size and at the smallest; a longer
// one is whole in the tooltip.
TEST_F(frmProgramSettingsTest, APathFieldShowsAUsualPathWhole) {
    // No facility is opened; the path fields are still reachable.
    frmProgramSettings window(facility, nullptr, ui);
    window.show();
    auto* tabs = Find<QTabWidget>(window, "tabs");
    const QString usual = "/home/facility-manager/CorvaneTessera/Backups/01";
    const QString longer = usual + "/and/a/few/folders/more/than/that";
    for (const char* name :
         {"txtBackupLocation", "txtExportDevice", "txtExportNetwork", "txtTransferTool"}) {
        SCOPED_TRACE(name);
        auto* field = Find<QLineEdit>(window, name);
        // Makes the field's tab current, so the field is visible while it is measured.
        for (int tab = 0; tab < tabs->count(); ++tab)
            if (tabs->widget(tab)->isAncestorOf(field)) tabs->setCurrentIndex(tab);
        field->setText(usual);
        // Checks at the window's first size, then at 1x1, which Qt raises to the window's minimum
        // size, so the smallest layout is tested too.
        for (const QSize size : {window.size(), QSize(1, 1)}) {
            window.resize(size);
            QApplication::processEvents();
            // Scrolls the field back to its start, so a clipped path would put its end past the
            // point sampled below.
            field->setCursorPosition(0);
            // A point 3 pixels inside the right edge maps to the end of the text only when the
            // whole text fits. For the 48-character usual path, the expected position is 48.
            const QPoint end(field->width() - 3, field->height() / 2);
            EXPECT_EQ(field->cursorPositionAt(end), usual.size()) << window.width() << " wide";
        }
        // The tooltip carries the full text and follows later changes, including the longer path.
        EXPECT_EQ(field->toolTip(), usual);
        field->setText(longer);
        EXPECT_EQ(field->toolTip(), longer);
    }
}

TEST_F(frmProgramSettingsTest, TheFixedDefaultExpiryIsTheDateTyped) {
    // The en_US locale reads typed dates as month/day/year, so 12/32/2026 names no real day while
    // 12/31/2026 is read.
    const test::ScopedLocale locale("en_US");
    OpenFacility();
    ASSERT_TRUE(ReadFacilitySettings(facility, connection, ui));
    frmProgramSettings window(facility, &connection, ui);
    window.show();
    // Turns on the expiry group and picks the fixed date, so the typed date is what OK checks.
    Find<QGroupBox>(window, "grpExpiration")->setChecked(true);
    Find<QRadioButton>(window, "radExpirationFixed")->setChecked(true);
    test::TypeOver(Find<QWidget>(window, "dteExpiration"), "12/32/2026");
    ClickOk(window);
    // A date that cannot be read keeps the dialog visible instead of closing it.
    EXPECT_TRUE(window.isVisible());
    ASSERT_FALSE(ui.shown().empty());
    EXPECT_EQ(ui.shown().back(),
              (ScriptedUi::Shown{"Data Entry Error",
                                 "Default Expiration Date cannot be read. Type a date such as "
                                 "12/31/2026 or 2026-12-31."}));

    test::TypeOver(Find<QWidget>(window, "dteExpiration"), "12/31/2026");
    ClickOk(window);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // The stored value is the OLE date for the day typed.
    EXPECT_EQ(facility.ExpirationDateFixed, ToOleDate(2026, 12, 31));
}

TEST_F(frmProgramSettingsTest, AValueTheCoreRefusesKeepsTheWindowOpenAndSavesNothing) {
    // Taken before the dialog exists, so the comparison covers anything the dialog could write.
    const std::string before = Settings();
    frmProgramSettings window(facility, nullptr, ui);
    window.show();
    const std::string missing = (root.path() / "nowhere").string();
    // A folder under the fixture root that was never created.
    Find<QLineEdit>(window, "txtExportDevice")->setText(QString::fromStdString(missing));
    // Changed alongside the bad path, to show that a refusal also drops valid edits.
    Find<QCheckBox>(window, "chkShowIcons")->setChecked(false);
    ClickOk(window);

    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(
        ui.shown().back(),
        (ScriptedUi::Shown{"Folder Missing", "The export folder does not exist: " + missing}));
    EXPECT_EQ(Settings(), before);
    // The facility keeps its earlier ShowIcons value, so nothing was copied from the dialog.
    EXPECT_TRUE(facility.ShowIcons);
}

TEST_F(frmProgramSettingsTest, WithoutAFacilityOnlyTheInstallationSettingsCanChange) {
    // With a null connection, the facility-bound tabs and Purge Now are disabled, while the COM
    // port still saves to both the file and the facility.
    frmProgramSettings window(facility, nullptr, ui);
    window.show();
    EXPECT_FALSE(Find<QWidget>(window, "tabCredentials")->isEnabled());
    EXPECT_FALSE(Find<QWidget>(window, "tabDates")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(window, "cmdPurgeNow")->isEnabled());
    Find<QSpinBox>(window, "spnComPort")->setValue(3);
    ClickOk(window);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_NE(Settings().find("port=3\r\n"), std::string::npos);
    EXPECT_EQ(facility.ComPort, 3);
}

TEST_F(frmProgramSettingsTest, TheQuipProgrammerIsRefusedWhileDoorNamesStandInItsWay) {
    OpenFacility();
    ASSERT_TRUE(ReadFacilitySettings(facility, connection, ui));
    // Two doors whose names differ only in letter case.
    for (const char* name : {"Lobby", "lobby"}) {
        DeviceRecord door;
        door.Name = name;
        door.DevType = 1;
        ASSERT_EQ(DoorStore(connection).SaveDevice(door), kSuccess);
    }
    frmProgramSettings window(facility, &connection, ui);
    window.show();
    auto* method = Find<QComboBox>(window, "cboExportSetting");
    // Picks the export method whose item data is 3, the choice refused here.
    method->setCurrentIndex(method->findData(3));
    ClickOk(window);

    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(ui.shown().back().text,
              "A QUIP Programmer can not be used at this time.\r\nPlease change Duplicate "
              "and/or Invalid Door Names.");
    EXPECT_FALSE(facility.UseQUIP);
    // Neither the facility object nor its table took the QUIP choice.
    EXPECT_EQ(Count("SELECT UseQUIP FROM Facility"), 0);
}

TEST_F(frmProgramSettingsTest, PurgeNowSavesTheSettingsFirstWhenThePersonAgrees) {
    OpenFacility();
    ASSERT_TRUE(ReadFacilitySettings(facility, connection, ui));
    // With 30 rows and the limit set to 20 below, the purge is expected to leave 10 rows.
    AddAudits(30);
    frmProgramSettings window(facility, &connection, ui);
    window.show();
    Find<QSpinBox>(window, "spnMaxAudits")->setValue(20);
    Find<QCheckBox>(window, "chkSavePurged")->setChecked(false);

    // Cancel at the confirmation stops both the save and the purge: all 30 rows stay, and the new
    // limit is not in the file.
    ui.QueueAnswer(Answer::Cancel);
    QTest::mouseClick(Find<QPushButton>(window, "cmdPurgeNow"), Qt::LeftButton);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Audits"), 30);
    EXPECT_EQ(Settings().find("Auditqty=20\r\n"), std::string::npos);

    // OK saves the settings first, then purges, and the dialog stays open afterwards.
    ui.QueueAnswer(Answer::OK);
    QTest::mouseClick(Find<QPushButton>(window, "cmdPurgeNow"), Qt::LeftButton);
    EXPECT_EQ(ui.shown().back(),
              (ScriptedUi::Shown{"Purge Audits",
                                 "Setting changes will be saved before purging. Continue?"}));
    EXPECT_NE(Settings().find("Auditqty=20\r\n"), std::string::npos);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Audits"), 10);
    EXPECT_TRUE(window.isVisible());
}

}  // namespace
}  // namespace tessera
