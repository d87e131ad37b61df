#include <QLabel>
#include <QPushButton>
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
    setup[96] = 3;
    setup[97] = 29;
    setup[98] = 2;
    const std::string text = readers::SetupText(setup);
    frmHandReaderSetup window(connection, ui, reader);
    auto* field = window.findChild<QTextEdit*>("txtSetup");

    field->setPlainText(QString::fromStdString(text.substr(1)));
    Click(window, "cmdSend");
    field->setPlainText(QString::fromStdString(text));
    Click(window, "cmdSend");

    EXPECT_EQ(ui.shown(), (std::vector<ScriptedUi::Shown>{
                              {"Invalid Input", "Setup must be 256 hexadecimal characters"}}));
    EXPECT_EQ(line.Units().Reader(3)->setup, setup);
    EXPECT_EQ(reader.SetupString(), text);
    EXPECT_EQ(window.findChild<QLabel*>("lblDaylight")->text(),
              "To daylight time: 3/29 at 2:00, to standard time: not set");
}

TEST_F(frmHandReaderSetupTest, ReadBanksListsTheEnrolledUsers) {
    readers::ZelUserRecord user;
    readers::zelTextToID("1001", user.id);
    user.authorityLevel = 4;
    readers::ZelBank bank;
    ASSERT_EQ(readers::zelUserRecordToData(std::vector{user}, bank), 0);
    readers::NetworkHandReaderLink link;
    readers::ZelReaderInfo info;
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
    EXPECT_EQ(cells, (QStringList{"0", "1001", "4", "0", "0"}));
    EXPECT_TRUE(ui.shown().empty());
}

}  // namespace
}  // namespace tessera
