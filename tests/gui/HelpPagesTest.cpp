/*
 * Checks how help is opened: the guide's topics and window pages, the fallback when no browser
 * opens a page, the help buttons of several windows, and the About and Contact texts. The fixture
 * replaces the program's URL opener with one that records each URL and reports success. On
 * teardown it puts an empty opener back. PageOf reduces a recorded local URL to its file name, so
 * the tests compare pages rather than whole paths.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <vector>

#include "GuiFixture.h"
#include "app/FacilitySession.h"
#include "base/GuidePages.h"
#include "base/Version.h"
#include "gui/HelpPages.h"
#include "gui/InfoPages.h"
#include "gui/StartUpForm.h"
#include "gui/frmLogin.h"
#include "gui/frmMain.h"
#include "gui/frmSelectAuditEvents.h"
#include "gui/frmUnopenedFile.h"

namespace tessera {
namespace {

using namespace gui;

// Records the addresses the program asks the browser to open.
class HelpPagesTest : public test::GuiFixture {
protected:
    HelpPagesTest() {
        // Returning true tells the program that the page opened, so no fallback window comes up.
        SetUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
    }
    // Clears the hook, because the opener captures this fixture and its vector, which are about to
    // be destroyed.
    ~HelpPagesTest() override { SetUrlOpener({}); }

    static std::string PageOf(const QUrl& url) {
        return std::filesystem::path(url.toLocalFile().toStdString()).filename().string();
    }

    std::vector<QUrl> opened;
};

TEST_F(HelpPagesTest, EveryTopicAndEveryWindowsPageIsInTheBuiltGuide) {
    // Every topic must resolve to a local file that exists in the built guide, not just to a
    // well-formed URL.
    for (const GuideTopic& topic : GuideTopics()) {
        const QUrl url = HelpUrl(topic.name);
        EXPECT_TRUE(url.isLocalFile()) << topic.name;
        EXPECT_TRUE(std::filesystem::is_regular_file(url.toLocalFile().toStdString()))
            << url.toString().toStdString();
    }
    // Each listed window must map to a topic that has a guide page.
    for (const char* window : {"frmMain", "StartUpForm", "frmLogin", "frmSelectAuditEvents"})
        EXPECT_TRUE(GuidePageOf(HelpTopicOf(window))) << window;
    EXPECT_EQ(HelpTopicOf("frmSelectAuditEvents"), "audits");
}

TEST_F(HelpPagesTest, APageNoBrowserOpensIsShownByItsPlaceToCopy) {
    // An opener that always fails sends the program to its fallback window, frmUnopenedFile.
    SetUrlOpener([](const QUrl&) { return false; });
    const QString page = HelpUrl("audits").toLocalFile();
    QString shown;
    // Reads the path the window shows and presses Copy; the fixture's poll then rejects the window
    // so that OpenHelpTopic returns.
    OnNextModal<frmUnopenedFile>([&](frmUnopenedFile& window) {
        shown = window.findChild<QLineEdit*>("txtPath")->text();
        QTest::mouseClick(window.findChild<QPushButton*>("cmdCopy"), Qt::LeftButton);
    });
    OpenHelpTopic("audits");
    EXPECT_EQ(shown, page);
    // Copy must put exactly that path on the clipboard.
    EXPECT_EQ(QApplication::clipboard()->text(), page);
}

TEST_F(HelpPagesTest, ContentsOpensTheIndexAndHelpButtonsTheirWindowsPage) {
    FacilitySession session(facility, ui);
    frmMain main(facility, session, SignedInOperator{"manager", 1}, ui);
    ASSERT_TRUE(main.Action(MainCommand::HelpContents)->isEnabled());
    main.Action(MainCommand::HelpContents)->trigger();

    OpenFacility();
    frmSelectAuditEvents events(facility, connection, ui, false);
    auto* buttons = events.findChild<QDialogButtonBox*>("buttons");
    EXPECT_EQ(buttons->button(QDialogButtonBox::Help)->text(), "&Help");
    QTest::mouseClick(buttons->button(QDialogButtonBox::Help), Qt::LeftButton);

    // A login check that refuses every name, since only the Help button is pressed here.
    frmLogin login(facility, ui, [](const std::string&) { return false; });
    auto* loginButtons = login.findChild<QDialogButtonBox*>("buttons");
    QTest::mouseClick(loginButtons->button(QDialogButtonBox::Help), Qt::LeftButton);

    // The start-up window stays open for its choice after its help.
    StartUpForm startUp;
    startUp.show();
    QTest::mouseClick(startUp.findChild<QPushButton*>("cmdHelp"), Qt::LeftButton);
    EXPECT_TRUE(startUp.isVisible());

    // URLs are recorded in click order: contents, audit events, login, start-up. Login and
    // start-up share installing.html.
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(PageOf(opened[0]), "index.html");
    EXPECT_EQ(PageOf(opened[1]), "audits.html");
    EXPECT_EQ(PageOf(opened[2]), "installing.html");
    EXPECT_EQ(PageOf(opened[3]), "installing.html");
    // The index must be opened from GuideFolder itself.
    EXPECT_EQ(opened[0].toLocalFile().toStdString(), (GuideFolder() / "index.html").string());
}

TEST_F(HelpPagesTest, AboutAndContactNameVersionLibrariesAndWhereTheFilesAre) {
    const std::filesystem::path log = root.Paths().LogFile("00000001.log");
    const QString about = AboutPage(root.Paths().Root());
    const QString contact = ContactPage(log, root.Paths().Root());
    // About must name the program with its version, each library with its licence, and the
    // installed root.
    for (const QString& expected :
         {QString("Corvane Tessera ") + kProgramVersion, QString("Qt"), QString("GNU LGPL"),
          QString("SQLite"), QString("public domain"), QString("SQLiteC++"), QString("MIT"),
          QString("libsodium"), QString("ISC"), QString::fromStdString(root.Paths().Root().string())})
        EXPECT_TRUE(about.contains(expected)) << expected.toStdString();
    EXPECT_TRUE(contact.contains(QString("Corvane Tessera ") + kProgramVersion));
    EXPECT_TRUE(contact.contains(QString::fromStdString(log.string())));
    // Contact must link the guide's troubleshooting page.
    EXPECT_TRUE(contact.contains(HelpUrl("troubleshooting").toString()));
}

}  // namespace
}  // namespace tessera
