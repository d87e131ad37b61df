/*
 * Shows tick lists of holidays and auto-unlocks for the door picked in the combo box, and saves
 * the ticks through SaveDoorCalendarWithRules. Reload reads all doors, holidays and auto-unlocks.
 * ShowDoor builds both lists for one door and keeps in shown_ the numbers it ticked, which is what
 * Changed compares against. A change of door goes through LeaveShownDoor, which may save, discard
 * or refuse the change. With no door chosen, shown_ is empty and nothing counts as changed or is
 * saved.
 */
#include "gui/DoorCalendarPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "base/Texts.h"
#include "catalog/DeviceSpecFactory.h"
#include "catalog/DeviceTypes.h"
#include "catalog/DoorLockType.h"
#include "gui/HolidaysPage.h"
#include "gui/QtText.h"
#include "gui/ReadOrTell.h"
#include "gui/TypedDateTime.h"
#include "gui/Widgets.h"
#include "model/ScheduleRules.h"
#include "store/DoorStore.h"
#include "store/ScheduleStore.h"

namespace tessera::gui {
namespace {

QListWidget* NewCheckList(const QString& name) {
    auto* list = new QListWidget;
    list->setObjectName(name);
    list->setAlternatingRowColors(true);
    return list;
}

template <typename Record>
bool Linked(const std::vector<Record>& links, std::int32_t number) {
    // A record counts as linked when its Number matches; the door's links come from the per-door
    // reads in ShowDoor.
    return std::any_of(links.begin(), links.end(),
                       [number](const Record& link) { return link.Number == number; });
}

QString TimeSpan(OleDate start, OleDate end) {
    const auto shown = [](OleDate time) {
        // Subtracting the date part keeps the time of day: 45000.75 becomes 0.75, which is 18:00.
        return ShownDateTime(time - DatePart(time), DateTimeKind::Time, QLocale());
    };
    return shown(start) + QString::fromUtf8(" – ") + shown(end);
}

QVBoxLayout* Titled(const std::string& title, QListWidget* list) {
    auto* column = new QVBoxLayout;
    auto* label = new QLabel(Q(title));
    // The buddy lets the title's '&' shortcut move focus to the list.
    label->setBuddy(list);
    column->addWidget(label);
    column->addWidget(list);
    return column;
}

}  // namespace

DoorCalendarPage::DoorCalendarPage(const clsFacility& facility, clsDBConnection& connection, Ui& ui,
                                   QWidget* parent)
    : QWidget(parent),
      facility_(facility),
      connection_(connection),
      ui_(ui),
      door_(new QComboBox),
      limits_(new QLabel),
      holidayList_(NewCheckList("lstDoorHolidays")),
      autoUnlockList_(NewCheckList("lstDoorAutoUnlocks")) {
    setObjectName("pageDoorCalendar");
    door_->setObjectName("cboDoor");
    door_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    limits_->setObjectName("lblLimits");
    auto* save = new QPushButton(Q(Text(0, "&Save")));
    save->setObjectName("cmdSaveCalendar");
    auto* doorRow = new QHBoxLayout;
    auto* doorLabel = new QLabel(Q(Text(0, "&Door:")));
    doorLabel->setBuddy(door_);
    doorRow->addWidget(doorLabel);
    doorRow->addWidget(door_);
    doorRow->addStretch();
    auto* lists = new QHBoxLayout;
    lists->addLayout(Titled(Text(0, "Ho&lidays:"), holidayList_));
    lists->addLayout(Titled(Text(0, "A&utoUnlocks:"), autoUnlockList_));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(doorRow);
    layout->addWidget(limits_);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    // Fires on every index change, so Reload and DoorChosen block it while they refill or restore
    // the combo box.
    connect(door_, &QComboBox::currentIndexChanged, this, [this] { DoorChosen(); });
    connect(save, &QPushButton::clicked, this, [this] { Save(); });
    // Called last, once every widget exists, to fill the combo box and show the first door.
    Reload();
}

void DoorCalendarPage::Reload() {
    // The chosen door's ID is kept before clearing; if it is gone after the reread, findData gives
    // -1 and max picks the first door.
    const QVariant chosen = door_->currentData();
    doors_.clear();
    holidays_.clear();
    autoUnlocks_.clear();
    ScheduleStore schedules(connection_);
    // The && stops at the first failed read, which ReadOrTell reports; later lists stay empty and
    // the result is deliberately dropped.
    static_cast<void>(ReadOrTell(ui_, DoorStore(connection_).GetAllDevices(doors_)) &&
                      ReadOrTell(ui_, schedules.GetHolidays(holidays_)) &&
                      ReadOrTell(ui_, schedules.GetAutoUnlocks(autoUnlocks_)));
    const clsDeviceTypes types;
    // Keeps clear and addItem from running DoorChosen and its unsaved-ticks question in the middle
    // of a reload.
    const QSignalBlocker quiet(door_);
    door_->clear();
    for (const DeviceRecord& door : doors_) {
        door_->addItem(Q(door.Name + " (" + types.GetLocalName(door.DevType) + ")"), door.ID);
    }
    door_->setCurrentIndex(std::max(0, door_->findData(chosen)));
    ShowDoor();
}

const DeviceRecord* DoorCalendarPage::ChosenDoor() const {
    const int index = door_->currentIndex();
    // Null when the combo box is empty or its index is outside doors_.
    return index >= 0 && index < static_cast<int>(doors_.size()) ? &doors_[index] : nullptr;
}

bool DoorCalendarPage::Changed() const {
    // Vectors are compared as taken from each list, so the same ticks in the same list order count
    // as unchanged.
    return shown_ && (CheckedNumbers(*holidayList_) != shown_->holidays ||
                      CheckedNumbers(*autoUnlockList_) != shown_->autoUnlocks);
}

bool DoorCalendarPage::LeaveShownDoor() {
    if (!Changed()) return true;
    const Answer answer =
        ui_.MsgBox(Text(0, "The holidays and auto-unlocks ticked for ") + shown_->name +
                       Text(0, " are not saved. Save them?"),
                   Buttons::YesNoCancel, Icon::Question, Text(0, "Door Calendar"));
    // No discards the ticks; Yes leaves only if the save succeeds; Cancel, or a failed save, keeps
    // the shown door.
    return answer == Answer::No || (answer == Answer::Yes && Save());
}

void DoorCalendarPage::DoorChosen() {
    if (!LeaveShownDoor()) {
        const QSignalBlocker quiet(door_);
        // The combo box has already moved, so it is put back on the shown door without triggering
        // DoorChosen again; shown_ is set here because Changed returned true.
        door_->setCurrentIndex(door_->findData(shown_->door));
        return;
    }
    ShowDoor();
}

void DoorCalendarPage::ShowDoor() {
    holidayList_->clear();
    autoUnlockList_->clear();
    // Cleared first, so that an empty choice leaves no snapshot and Changed then reports false.
    shown_.reset();
    const DeviceRecord* door = ChosenDoor();
    limits_->clear();
    if (!door) return;
    const auto settings = MakeDeviceSpec(door->DevType, facility_);
    limits_->setText(Q(Text(0, "This type of device holds up to ") +
                       std::to_string(settings->MaxHolidays()) + Text(0, " Holidays and ") +
                       std::to_string(settings->MaxAutoUnlocks()) + Text(0, " AutoUnlocks.")));
    // A device that holds none gets a disabled list, though the list is still filled and shows the
    // stored ticks.
    holidayList_->setEnabled(settings->MaxHolidays() > 0);
    autoUnlockList_->setEnabled(settings->MaxAutoUnlocks() > 0);
    std::vector<HolidayRecord> linkedHolidays;
    std::vector<AutoUnlockRecord> linkedAutoUnlocks;
    ScheduleStore schedules(connection_);
    static_cast<void>(ReadOrTell(ui_, schedules.GetHolidays(linkedHolidays, door->ID)) &&
                      ReadOrTell(ui_, schedules.GetAutoUnlocks(linkedAutoUnlocks, door->ID)));
    const clsDeviceTypes types;
    for (const HolidayRecord& holiday : holidays_) {
        // Holidays in a mode this door's type does not offer are left out of the list, so their
        // numbers never appear in the ticks.
        if (!HolidayOffered(types, door->DevType, holiday.Mode)) continue;
        AddCheckItem(*holidayList_, Q(holiday.Name) + " (" + HolidayModeName(holiday.Mode) + ")",
                     holiday.Number, Linked(linkedHolidays, holiday.Number));
    }
    for (const AutoUnlockRecord& autoUnlock : autoUnlocks_) {
        AddCheckItem(
            *autoUnlockList_,
            Q(autoUnlock.Name) + " (" + TimeSpan(autoUnlock.StartTime, autoUnlock.EndTime) + ")",
            autoUnlock.Number, Linked(linkedAutoUnlocks, autoUnlock.Number));
    }
    // The snapshot is taken from the lists just filled, so Changed is false until the person ticks
    // something.
    shown_ = Shown{door->ID, door->Name, CheckedNumbers(*holidayList_),
                   CheckedNumbers(*autoUnlockList_)};
}

// Saves the ticks for the door they were made on, which the list may have left already.
bool DoorCalendarPage::Save() {
    if (!shown_) return false;
    // The ID is copied first because ShowDoor resets shown_.
    const std::int32_t door = shown_->door;
    if (SaveDoorCalendarWithRules(door, CheckedNumbers(*holidayList_),
                                  CheckedNumbers(*autoUnlockList_), connection_, facility_,
                                  ui_) != kSuccess)
        return false;
    // The door is shown again only if the combo box still points at it, which refreshes the
    // snapshot; when saving on the way out of LeaveShownDoor, DoorChosen shows the new door
    // afterwards.
    if (door_->currentData().toInt() == door) ShowDoor();
    return true;
}

}  // namespace tessera::gui
