#pragma once
// The Almanac window: the facility's time zones, holidays and auto-unlocks, and the calendar
// of each door. It checks the door calendar when it opens.

#include <QDialog>

#include "base/Facility.h"
#include "platform/Ui.h"
#include "store/DBConnection.h"

namespace tessera::gui {

class frmAlmanac : public QDialog {
    Q_OBJECT
public:
    frmAlmanac(clsFacility& facility, clsDBConnection& connection, Ui& ui,
               QWidget* parent = nullptr);

    // Close and Esc ask first when the door calendar has ticks not saved.
    void reject() override;

private:
    class DoorCalendarPage* calendar_;
};

}  // namespace tessera::gui
