/*
 * Lists the eight time zones and reads each one into zones_. Shows the selected zone in the name,
 * start, end and day fields. Saves or deletes the page's current number through the schedule
 * rules.
 */
#include "gui/TimeZonesPage.h"

#include <QFormLayout>
#include <QLineEdit>

#include "base/Texts.h"
#include "gui/QtText.h"
#include "gui/ReadOrTell.h"
#include "gui/TypedDateTimeField.h"
#include "gui/WeekdayBoxes.h"
#include "model/ScheduleRules.h"
#include "store/ScheduleStore.h"

namespace tessera::gui {

TimeZonesPage::TimeZonesPage(clsDBConnection& connection, Ui& ui, QWidget* parent)
    : ScheduleEditorPage("TimeZone",
                         {Q(Text(0, "No.")), Q(Text(0, "Name")), Q(Text(0, "Start")),
                          Q(Text(0, "End")), Q(Text(0, "Days"))},
                         parent),
      connection_(connection),
      ui_(ui),
      fields_(AddDailyScheduleFields(*Form(), "TimeZone")) {
    setObjectName("pageTimeZones");
    Reload();
}

void TimeZonesPage::FillRows() {
    for (std::int32_t number = 1; number <= 8; ++number) {
        TimeZoneRecord& zone = zones_[number - 1];
        // The record is cleared first, so a zone that fails to read keeps no data from an earlier
        // read.
        zone = TimeZoneRecord{};
        // The first zone that cannot be read stops the loop: neither its row nor the rows of later
        // zones are added.
        if (!ReadOrTell(ui_, ScheduleStore(connection_).GetTimeZone(number, zone))) break;
        AddRow(number,
               {Cell(QString::number(number), number), Cell(Q(zone.Name)), TimeCell(zone.StartTime),
                TimeCell(zone.EndTime), Cell(WeekdayNames(zone.TZWeekdays))});
    }
}

void TimeZonesPage::ShowEntry(std::int32_t number) {
    // Needs a number from 1 to 8, and shows the zone as FillRows last read it, without reading the
    // store again.
    const TimeZoneRecord& zone = zones_[number - 1];
    fields_.name->setText(Q(zone.Name));
    fields_.start->Show(zone.StartTime);
    fields_.end->Show(zone.EndTime);
    fields_.days->SetMask(zone.TZWeekdays);
}

void TimeZonesPage::NewEntry() {
    const auto slot = NewTimeZoneSlot(connection_, ui_);
    if (!slot) return;
    Select(*slot);
    fields_.name->clear();
    fields_.name->setFocus();
}

bool TimeZonesPage::SaveEntry() {
    const auto times = ReadStartAndEnd(*fields_.start, *fields_.end, ui_);
    // A start or end that cannot be read has already been reported, and nothing is saved.
    if (!times) return false;
    const TimeZoneEntry entry{Current(), fields_.name->text().toStdString(), times->first,
                              times->second, fields_.days->Mask()};
    return SaveTimeZoneWithRules(entry, connection_, ui_) == kSuccess;
}

bool TimeZonesPage::DeleteEntry() {
    return DeleteTimeZoneWithRules(Current(), connection_, ui_) == kSuccess;
}

}  // namespace tessera::gui
