#include "gui/TimeZonesPage.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTimeEdit>

#include "base/Texts.h"
#include "gui/QtDates.h"
#include "gui/QtText.h"
#include "gui/WeekdayBoxes.h"
#include "model/ScheduleRules.h"

namespace tessera::gui {

TimeZonesPage::TimeZonesPage(clsDBConnection& connection, Ui& ui, QWidget* parent)
    : ScheduleEditorPage("TimeZone",
                         {Q(Text(0, "No.")), Q(Text(0, "Name")), Q(Text(0, "Start")),
                          Q(Text(0, "End")), Q(Text(0, "Days"))},
                         parent),
      connection_(connection),
      ui_(ui),
      name_(new QLineEdit),
      start_(NewTimeEdit("tmTimeZoneStart")),
      end_(NewTimeEdit("tmTimeZoneEnd")),
      days_(new WeekdayBoxes("TimeZone")) {
    setObjectName("pageTimeZones");
    name_->setObjectName("txtTimeZoneName");
    name_->setMaxLength(32);
    Form()->addRow(Q(Text(0, "&Name:")), name_);
    Form()->addRow(Q(Text(0, "S&tart:")), start_);
    Form()->addRow(Q(Text(0, "&End:")), end_);
    Form()->addRow(Q(Text(0, "Days:")), days_);
    Reload();
}

void TimeZonesPage::FillRows() {
    for (std::int32_t number = 1; number <= 8; ++number) {
        TimeZoneRecord& zone = zones_[number - 1];
        zone = TimeZoneRecord{};
        connection_.GetTimeZone(number, zone);
        AddRow(number,
               {Cell(QString::number(number), number), Cell(Q(zone.Name)), TimeCell(zone.StartTime),
                TimeCell(zone.EndTime), Cell(WeekdayNames(zone.TZWeekdays))});
    }
}

void TimeZonesPage::ShowEntry(std::int32_t number) {
    const TimeZoneRecord& zone = zones_[number - 1];
    name_->setText(Q(zone.Name));
    start_->setTime(ToQTime(zone.StartTime));
    end_->setTime(ToQTime(zone.EndTime));
    days_->SetMask(zone.TZWeekdays);
}

void TimeZonesPage::NewEntry() {
    const auto slot = NewTimeZoneSlot(connection_, ui_);
    if (!slot) return;
    Select(*slot);
    name_->clear();
    name_->setFocus();
}

bool TimeZonesPage::SaveEntry() {
    const TimeZoneEntry entry{Current(), name_->text().toStdString(), ToOleTime(start_->time()),
                              ToOleTime(end_->time()), days_->Mask()};
    return SaveTimeZoneWithRules(entry, connection_, ui_) == kSuccess;
}

bool TimeZonesPage::DeleteEntry() {
    return DeleteTimeZoneWithRules(Current(), connection_, ui_) == kSuccess;
}

}  // namespace tessera::gui
