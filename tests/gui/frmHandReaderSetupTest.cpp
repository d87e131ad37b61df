/*
 * Checks the hand reader setup window against a SimulatedReaderLine answering at unit 3. The
 * window reaches that unit through a clsDSZEL the fixture points at the line's port. The setup
 * block travels as the text readers::SetupText makes. cmdSend sends the text to the reader, stores
 * it in the reader object and shows bytes 96 to 101 as month, day and hour fields for the changes
 * to daylight and to standard time. The last test loads a user bank straight into the simulated
 * unit through the network link, then has the window read it back.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

#include "GuiFixture.h"
#include "catalog/HandReaderSpecs.h"
#include "gui/frmHandReaderSetup.h"
#include "readers/HandReaderSetup.h"
#include "readers/SimulatedReaderLine.h"

namespace tessera {
namespace {

using gui::frmHandReaderSetup;

class frmHandReaderSetupTest : public test::GuiFixture {
protected:
    frmHandReaderSetupTest() {
        OpenFacility();
        // The port lives in the facility settings, while the address and unit live in the reader
        // object passed to each window.
        facility.HandReaderPort = line.Port();
        reader.SetConnectionType(0);
        reader.SetTCPIPAddress("127.0.0.1");
        reader.SetreaderAddress(3);
    }
    static void Click(frmHandReaderSetup& window, const char* command) {
        QTest::mouseClick(window.findChild<QPushButton*>(command), Qt::LeftButton);
    }

    test::SimulatedReaderLine line{{3}};
    clsDSZEL reader;
};

TEST_F(frmHandReaderSetupTest, SendWritesTheCheckedTextToTheReaderAndTheDoor) {
    readers::ZelSetupRecord setup{};
    // Bytes 96, 97 and 98 hold the to-daylight month, day and hour, as the field checks below
    // show: 3, 29 and 2.
    setup[96] = 3;
    setup[97] = 29;
    setup[98] = 2;
    const std::string text = readers::SetupText(setup);
    frmHandReaderSetup window(connection, ui, reader);
    auto* field = window.findChild<QTextEdit*>("txtSetup");

    // Dropping one character makes the text too short. The window refuses it with the message
    // checked below and sends nothing. The full text that follows is accepted.
    field->setPlainText(QString::fromStdString(text.substr(1)));
    Click(window, "cmdSend");
    field->setPlainText(QString::fromStdString(text));
    Click(window, "cmdSend");

    EXPECT_EQ(ui.shown(), (std::vector<ScriptedUi::Shown>{
                              {"Invalid Input", "Setup must be 256 hexadecimal characters"}}));
    EXPECT_EQ(line.Units().Reader(3)->setup, setup);
    // The accepted text is also kept in the reader object, which is what the door stores.
    EXPECT_EQ(reader.SetupString(), text);
    // The dates inside the block show in their fields.
    EXPECT_EQ(window.findChild<QComboBox*>("cboToDaylightMonth")->currentData(), 3);
    EXPECT_EQ(window.findChild<QSpinBox*>("spnToDaylightDay")->value(), 29);
    EXPECT_EQ(window.findChild<QSpinBox*>("spnToDaylightHour")->value(), 2);
    EXPECT_EQ(window.findChild<QComboBox*>("cboToStandardMonth")->currentData(), 0);
    // Bytes 99 to 101 are left zero, so the to-standard month reads 0 and its day box is disabled.
    EXPECT_FALSE(window.findChild<QSpinBox*>("spnToStandardDay")->isEnabled());
}

// The daylight-saving changes are typed in fields by name; they change bytes 96 to 101 of what
// is sent and nothing else. The block in hexadecimal shows only when asked for.
TEST_F(frmHandReaderSetupTest, TheDaylightFieldsChangeOnlyTheirBytesOfTheSetupSent) {
    readers::ZelSetupRecord setup{};
    // Byte i holds i+1, so any byte moved or changed by the window would show in the comparison.
    for (std::size_t i = 0; i < setup.size(); ++i) setup[i] = static_cast<std::uint8_t>(i + 1);
    reader.SetSetupString(readers::SetupText(setup));
    frmHandReaderSetup window(connection, ui, reader);
    // Shown so isVisible reflects the check box and not just an unshown window.
    window.show();
    auto* hex = window.findChild<QTextEdit*>("txtSetup");
    EXPECT_FALSE(hex->isVisible());
    window.findChild<QCheckBox*>("chkShowHex")->setChecked(true);
    EXPECT_TRUE(hex->isVisible());

    auto* toStandard = window.findChild<QComboBox*>("cboToStandardMonth");
    toStandard->setCurrentIndex(toStandard->findData(11));
    window.findChild<QSpinBox*>("spnToStandardDay")->setValue(2);
    window.findChild<QSpinBox*>("spnToStandardHour")->setValue(3);
    auto* toDaylight = window.findChild<QComboBox*>("cboToDaylightMonth");
    // Choosing month 0 for the change to daylight zeroes bytes 96 to 98, day and hour included, as
    // the expected dates show.
    toDaylight->setCurrentIndex(toDaylight->findData(0));
    Click(window, "cmdSend");

    readers::ZelSetupRecord expected = setup;
    const std::array<std::uint8_t, 6> dates{0, 0, 0, 11, 2, 3};
    std::ranges::copy(dates, expected.begin() + 96);
    EXPECT_EQ(line.Units().Reader(3)->setup, expected);
    EXPECT_EQ(hex->toPlainText().toStdString(), readers::SetupText(expected));
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(frmHandReaderSetupTest, ReadBanksListsTheEnrolledUsers) {
    readers::ZelUserRecord user;
    readers::zelTextToID("1001", user.id);
    user.authorityLevel = 4;
    readers::ZelBank bank;
    // A return of 0 means the single user record was packed into the bank.
    ASSERT_EQ(readers::zelUserRecordToData(std::vector{user}, bank), 0);
    readers::NetworkHandReaderLink link;
    readers::ZelReaderInfo info;
    // Selects unit 3, puts it in idle mode and writes bank 0, before the window is made.
    const auto channel = link.zelInitWsock("127.0.0.1", line.Port());
    ASSERT_EQ(link.zelSetHandReader(channel, 3, info), readers::kZelOk);
    ASSERT_EQ(link.zelEnterIdleMode(channel), readers::kZelOk);
    ASSERT_EQ(link.zelSetDataBank(channel, 0, bank), readers::kZelOk);
    link.zelCloseWsock(channel);
    frmHandReaderSetup window(connection, ui, reader);

    Click(window, "cmdReadBanks");

    auto* users = window.findChild<QTableWidget*>("tblUsers");
    ASSERT_EQ(users->rowCount(), 1);
    QStringList cells;
    for (int column = 0; column < users->columnCount(); ++column)
        cells << users->item(0, column)->text();
    // The user's ID and authority level come back as set, and the other cells read zero.
    EXPECT_EQ(cells, (QStringList{"0", "1001", "4", "0", "0"}));
    EXPECT_TRUE(ui.shown().empty());
}

}  // namespace
}  // namespace tessera
