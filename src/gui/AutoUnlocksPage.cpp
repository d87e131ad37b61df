#include "gui/AutoUnlocksPage.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTimeEdit>
#include <algorithm>

#include "base/Texts.h"
#include "gui/QtDates.h"
#include "gui/QtText.h"
#include "gui/WeekdayBoxes.h"
#include "model/ScheduleRules.h"

namespace tessera::gui {

AutoUnlocksPage::AutoUnlocksPage(clsDBConnection& connection, Ui& ui, QWidget* parent)
    : ScheduleEditorPage(
          "AutoUnlock",
          {Q(Text(0, "Name")), Q(Text(0, "Start")), Q(Text(0, "End")), Q(Text(0, "Days"))}, parent),
      connection_(connection),
      ui_(ui),
      name_(new QLineEdit),
      start_(NewTimeEdit("tmAutoUnlockStart")),
      end_(NewTimeEdit("tmAutoUnlockEnd")),
      days_(new WeekdayBoxes("AutoUnlock")) {
    setObjectName("pageAutoUnlocks");
    name_->setObjectName("txtAutoUnlockName");
    name_->setMaxLength(32);
    Form()->addRow(Q(Text(0, "&Name:")), name_);
    Form()->addRow(Q(Text(0, "S&tart:")), start_);
    Form()->addRow(Q(Text(0, "&End:")), end_);
    Form()->addRow(Q(Text(0, "Days:")), days_);
    Reload();
    if (autoUnlocks_.empty()) NewEntry();
}

void AutoUnlocksPage::FillRows() {
    autoUnlocks_.clear();
    connection_.GetAutoUnlocks(autoUnlocks_);
    for (const AutoUnlockRecord& autoUnlock : autoUnlocks_) {
        AddRow(autoUnlock.Number,
               {Cell(Q(autoUnlock.Name)), TimeCell(autoUnlock.StartTime),
                TimeCell(autoUnlock.EndTime), Cell(WeekdayNames(autoUnlock.DOWMask))});
    }
}

void AutoUnlocksPage::ShowEntry(std::int32_t number) {
    const auto found =
        std::find_if(autoUnlocks_.begin(), autoUnlocks_.end(),
                     [number](const AutoUnlockRecord& a) { return a.Number == number; });
    if (found != autoUnlocks_.end()) ShowAutoUnlock(*found);
}

void AutoUnlocksPage::ShowAutoUnlock(const AutoUnlockRecord& autoUnlock) {
    name_->setText(Q(autoUnlock.Name));
    start_->setTime(ToQTime(autoUnlock.StartTime));
    end_->setTime(ToQTime(autoUnlock.EndTime));
    days_->SetMask(autoUnlock.DOWMask);
}

// A new auto-unlock starts as office hours on working days.
void AutoUnlocksPage::NewEntry() {
    ClearSelection();
    SetCurrent(0);
    ShowAutoUnlock({0, "", ToOleTime(QTime(8, 0)), ToOleTime(QTime(17, 0)), "0111110", ""});
    name_->setFocus();
}

bool AutoUnlocksPage::SaveEntry() {
    AutoUnlockRecord autoUnlock{Current(),
                                name_->text().toStdString(),
                                ToOleTime(start_->time()),
                                ToOleTime(end_->time()),
                                days_->Mask(),
                                ""};
    if (SaveAutoUnlockWithRules(autoUnlock, connection_, ui_) != kSuccess) return false;
    SetCurrent(autoUnlock.Number);
    return true;
}

bool AutoUnlocksPage::DeleteEntry() {
    return Current() != 0 && DeleteAutoUnlockWithRules(Current(), connection_, ui_) == kSuccess;
}

}  // namespace tessera::gui
