#pragma once
// The Almanac's door calendar: which holidays (those the door's lock type takes) and
// auto-unlocks a door carries, saved through the core within the limits of its device. Ticks
// not yet saved are never thrown away without asking.

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "base/Facility.h"
#include "platform/Ui.h"
#include "store/DBConnection.h"
#include "store/Records.h"
#include "store/ScheduleRecords.h"

class QComboBox;
class QLabel;
class QListWidget;

namespace tessera::gui {

class DoorCalendarPage : public QWidget {
    Q_OBJECT
public:
    DoorCalendarPage(const clsFacility& facility, clsDBConnection& connection, Ui& ui,
                     QWidget* parent = nullptr);

    // Reads doors, holidays and auto-unlocks again, keeping the chosen door.
    void Reload();
    // Whether ticks differ from what the shown door has stored.
    bool Changed() const;
    // Asks Save / Discard / Cancel when ticks are not saved; false when they are to stay.
    bool LeaveShownDoor();

private:
    struct Shown {
        std::int32_t door = 0;
        std::string name;
        std::vector<std::int32_t> holidays;
        std::vector<std::int32_t> autoUnlocks;
    };

    void DoorChosen();
    void ShowDoor();
    bool Save();
    const DeviceRecord* ChosenDoor() const;

    const clsFacility& facility_;
    clsDBConnection& connection_;
    Ui& ui_;
    std::vector<DeviceRecord> doors_;  // as last read, in the order of the door list
    std::vector<HolidayRecord> holidays_;
    std::vector<AutoUnlockRecord> autoUnlocks_;
    QComboBox* door_;
    QLabel* limits_;
    QListWidget* holidayList_;
    QListWidget* autoUnlockList_;
    std::optional<Shown> shown_;  // the door on show and its stored ticks
};

}  // namespace tessera::gui
