/*
 * Drives the report features of the main window against a facility the fixture creates. A door
 * report writes an .htm page under the facility's reports folder and hands it to the scripted UI.
 * The saved reports list reopens that page. Opening the Audits menu checks the export folder, and
 * the schema window saves its text unchanged.
 */
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "GuiFixture.h"
#include "app/FacilitySession.h"
#include "gui/frmDBSchema.h"
#include "gui/frmMain.h"
#include "gui/frmSavedReports.h"
#include "store/DoorStore.h"

namespace tessera {
namespace {

using gui::frmDBSchema;
using gui::frmMain;
using gui::frmSavedReports;
using gui::MainCommand;

class ReportWindowsTest : public test::GuiFixture {
protected:
    ReportWindowsTest() { EXPECT_TRUE(session.Files().CreateFacility("Site")); }

    FacilitySession session{facility, ui};
};

TEST_F(ReportWindowsTest, ReportCommandsWriteTheirPagesAndSavedReportsReopenThem) {
    DeviceRecord door;
    door.Name = "Lobby";
    door.DevType = 1;
    // One saved door gives the Door Detail report a row to write.
    ASSERT_EQ(DoorStore(session.Connection()).SaveDevice(door), kSuccess);
    frmMain main(facility, session, SignedInOperator{"manager", 1}, ui);
    main.Action(MainCommand::ReportDoor)->trigger();
    const auto page = facility.Paths().Reports() / "Door Detail.htm";
    EXPECT_TRUE(std::filesystem::exists(page));
    ASSERT_EQ(ui.documents().size(), 1u);
    EXPECT_EQ(ui.documents().back(), page);

    frmSavedReports saved(facility.Paths().Reports(), ui);
    ASSERT_EQ(saved.Rows(), 1);
    // Once the scripted UI refuses documents, OpenRow still returns true but reports the missing
    // browser in a message.
    ui.SetCanShowDocuments(false);
    EXPECT_TRUE(saved.OpenRow(0));
    EXPECT_EQ(ui.shown().back(), (ScriptedUi::Shown{"Operation Failed",
                                                    "No default browser found, unable to "
                                                    "display report."}));
}

TEST_F(ReportWindowsTest, OpeningTheAuditsMenuCollectsTheLocksTrails) {
    frmMain main(facility, session, SignedInOperator{"manager", 1}, ui);
    QMenu* audits = nullptr;
    for (QAction* menu : main.menuBar()->actions()) {
        if (menu->text() == "Audi&ts") audits = menu->menu();
    }
    ASSERT_NE(audits, nullptr);
    // Deleting the export folder makes the menu's aboutToShow handler take its missing-folder
    // path.
    std::filesystem::remove_all(facility.ExportPath());
    emit audits->aboutToShow();
    // Collection looked for the export folder and said it is missing.
    ASSERT_FALSE(ui.shown().empty());
    EXPECT_EQ(ui.shown().back(),
              (ScriptedUi::Shown{"Folder Missing",
                                 "Export folder is missing, reset from Program Settings screen"}));
}

TEST_F(ReportWindowsTest, TheSchemaIsSavedAsWrittenWithItsLineEnds) {
    frmDBSchema window("Table Name: Door\r\n\tField Name: DoorName\r\n", ui);
    const auto file = root.path() / "Schema";
    // The queued path has no extension, and the file read back is Schema.txt, so SaveAs adds .txt.
    ui.QueueInput(file.string());
    ASSERT_TRUE(window.SaveAs());
    EXPECT_EQ(root.Read("Schema.txt"), "Table Name: Door\r\n\tField Name: DoorName\r\n");
    // A nullopt input stands for the file prompt being cancelled, and SaveAs then returns false.
    ui.QueueInput(std::nullopt);
    EXPECT_FALSE(window.SaveAs());
}

}  // namespace
}  // namespace tessera
