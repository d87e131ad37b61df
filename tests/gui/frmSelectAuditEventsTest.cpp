/*
 * Checks the audit-event picker against a facility the fixture opens: which events start checked
 * for a given AuditsToSave mask, what Default and a double click do to the checks, and what Save
 * and Close leave in the facility, the Facility table and the window's Result. Each list row holds
 * its event code under Qt::UserRole, and the mask keeps one character per code, with '1' marking a
 * code to save.
 */
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "GuiFixture.h"
#include "audit/AuditMask.h"
#include "gui/frmSelectAuditEvents.h"

namespace tessera {
namespace {

using gui::frmSelectAuditEvents;

class frmSelectAuditEventsTest : public test::GuiFixture {
protected:
    // Every test starts with the facility open, so the stored mask begins as the default.
    frmSelectAuditEventsTest() { OpenFacility(); }

    static QListWidget* List(QWidget& window) {
        return window.findChild<QListWidget*>("lstEvents");
    }
    // Collects the codes of the checked rows rather than their row numbers, so results compare
    // directly with mask codes.
    static std::set<std::int32_t> Checked(QWidget& window) {
        std::set<std::int32_t> codes;
        for (int row = 0; row < List(window)->count(); ++row) {
            const QListWidgetItem* item = List(window)->item(row);
            if (item->checkState() == Qt::Checked) codes.insert(item->data(Qt::UserRole).toInt());
        }
        return codes;
    }
    static void Click(QWidget& window, QDialogButtonBox::StandardButton which) {
        auto* buttons = window.findChild<QDialogButtonBox*>("buttons");
        QTest::mouseClick(buttons->button(which), Qt::LeftButton);
    }
    // Reads the column straight from the database, apart from the facility object, to show that
    // Save wrote it.
    std::string StoredMask() {
        return connection.Database().execAndGet("SELECT AuditsToSave FROM Facility").getString();
    }
};

TEST_F(frmSelectAuditEventsTest, AShortMaskOpensWithItsEventsAndDefaultRestoresTheDefault) {
    // Only character 3 is '1', so only code 3 starts checked, though the list still shows all 55
    // events.
    facility.AuditsToSave = "0001";
    frmSelectAuditEvents window(facility, connection, ui, false);
    window.show();
    ASSERT_EQ(List(window)->count(), 55);
    EXPECT_EQ(List(window)->item(0)->text(), "User Enrolled");
    EXPECT_EQ(Checked(window), std::set<std::int32_t>{3});

    // Default changes only the checks in the list.
    Click(window, QDialogButtonBox::RestoreDefaults);
    EXPECT_EQ(Checked(window), CodesOfAuditMask(kDefaultAuditsToSave));
    EXPECT_EQ(facility.AuditsToSave, "0001");  // nothing stored yet

    // An item view takes a double click only after a press on the same item.
    const QPoint onItem = List(window)->visualItemRect(List(window)->item(4)).center();
    QTest::mouseClick(List(window)->viewport(), Qt::LeftButton, {}, onItem);
    QTest::mouseDClick(List(window)->viewport(), Qt::LeftButton, {}, onItem);
    // After the double click, every one of the 55 rows is checked.
    EXPECT_EQ(Checked(window).size(), 55u);
}

TEST_F(frmSelectAuditEventsTest, SaveStoresFiftySixCharactersAndMayRestartTheMonitor) {
    // Runs once answering No and once answering Yes, each with a fresh window on the same scripted
    // UI.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        // Built with true, and saving then ends with the question about restarting the monitor.
        frmSelectAuditEvents window(facility, connection, ui, true);
        QSignalSpy restart(&window, &frmSelectAuditEvents::restartMonitorRequested);
        window.show();
        for (int row = 0; row < List(window)->count(); ++row)
            List(window)->item(row)->setCheckState(row == 0 ? Qt::Checked : Qt::Unchecked);
        ui.QueueAnswer(answer);
        Click(window, QDialogButtonBox::Save);
        // With code 1 checked, the mask is '0', then '1', then 54 zeros: 56 characters, though the
        // list shows 55 rows.
        const std::string expected = "01" + std::string(54, '0');
        EXPECT_EQ(window.Result(), expected);
        EXPECT_EQ(facility.AuditsToSave, expected);
        EXPECT_EQ(StoredMask(), expected);
        EXPECT_EQ(ui.shown().back(),
                  (ScriptedUi::Shown{"Monitor Running",
                                     "Monitor must be stopped and restarted for changes to take "
                                     "effect.  Would you like to restart Monitor now?"}));
        // The restart signal fires only when the answer is Yes.
        EXPECT_EQ(restart.count(), answer == Answer::Yes ? 1 : 0);
    }
}

TEST_F(frmSelectAuditEventsTest, CloseLeavesTheMaskAlone) {
    frmSelectAuditEvents window(facility, connection, ui, false);
    window.show();
    List(window)->item(1)->setCheckState(Qt::Checked);
    // Close hides the window without storing the newly checked row or asking anything.
    Click(window, QDialogButtonBox::Close);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.Result().empty());
    EXPECT_EQ(StoredMask(), kDefaultAuditsToSave);
    EXPECT_TRUE(ui.shown().empty());
}

}  // namespace
}  // namespace tessera
