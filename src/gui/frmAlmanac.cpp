/*
 * Builds the Almanac as four tabs over the same connection and Ui, with a Close button. Holiday
 * and auto-unlock edits emit Changed, which reloads the door calendar. Closing goes through the
 * calendar page, so unsaved ticks can stop it.
 */
#include "gui/frmAlmanac.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/Texts.h"
#include "gui/AutoUnlocksPage.h"
#include "gui/DialogGeometry.h"
#include "gui/DoorCalendarPage.h"
#include "gui/HolidaysPage.h"
#include "gui/QtText.h"
#include "gui/TimeZonesPage.h"
#include "model/ScheduleRules.h"

namespace tessera::gui {

frmAlmanac::frmAlmanac(clsFacility& facility, clsDBConnection& connection, Ui& ui, QWidget* parent)
    : QDialog(parent) {
    setObjectName("frmAlmanac");
    setWindowTitle(Q(Text(0, "Almanac")));
    // Runs before any page is built and reads its data.
    CheckAlmanacConsistency(connection, ui);
    auto* holidays = new HolidaysPage(facility, connection, ui);
    auto* autoUnlocks = new AutoUnlocksPage(connection, ui);
    // Kept in calendar_ so reject can ask the calendar before closing.
    auto* calendar = calendar_ = new DoorCalendarPage(facility, connection, ui);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName("tabAlmanac");
    // Pages created without a parent are reparented by addTab, so the tab widget owns them.
    tabs->addTab(new TimeZonesPage(connection, ui), Q(Text(0, "&Time Zones")));
    tabs->addTab(holidays, Q(Text(0, "&Holidays")));
    tabs->addTab(autoUnlocks, Q(Text(0, "&AutoUnlocks")));
    tabs->addTab(calendar, Q(Text(0, "Door &Calendar")));
    // The door calendar offers what the other pages keep.
    connect(holidays, &ScheduleEditorPage::Changed, calendar, &DoorCalendarPage::Reload);
    connect(autoUnlocks, &ScheduleEditorPage::Changed, calendar, &DoorCalendarPage::Reload);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName("buttons");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    // Room for the eight time zones and the door calendar's two lists without scrolling.
    resize(fontMetrics().averageCharWidth() * 115, fontMetrics().height() * 38);
    RememberGeometry(*this);
}

void frmAlmanac::reject() {
    // A false from LeaveShownDoor keeps the window open.
    if (calendar_->LeaveShownDoor()) QDialog::reject();
}

}  // namespace tessera::gui
