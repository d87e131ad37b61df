/*
 * Edits the auto-unlock entries as one list plus a form. FillRows reads every record into
 * autoUnlocks_ and adds one row per record, keyed by its Number. ShowEntry and ShowAutoUnlock copy
 * a record from that last read into the shared daily-schedule fields. SaveEntry and DeleteEntry go
 * through the core's rules functions. A current number of 0 stands for an entry that has not been
 * saved yet.
 */
#include "gui/AutoUnlocksPage.h"

#include <QFormLayout>
#include <QLineEdit>
#include <algorithm>

#include "base/Texts.h"
#include "gui/QtDates.h"
#include "gui/QtText.h"
#include "gui/ReadOrTell.h"
#include "gui/TypedDateTimeField.h"
#include "gui/WeekdayBoxes.h"
#include "model/ScheduleRules.h"
#include "store/ScheduleStore.h"

namespace tessera::gui {

AutoUnlocksPage::AutoUnlocksPage(clsDBConnection& connection, Ui& ui, QWidget* parent)
    : ScheduleEditorPage(
          "AutoUnlock",
          {Q(Text(0, "Name")), Q(Text(0, "Start")), Q(Text(0, "End")), Q(Text(0, "Days"))}, parent),
      connection_(connection),
      ui_(ui),
      fields_(AddDailyScheduleFields(*Form(), "AutoUnlock")) {
    setObjectName("pageAutoUnlocks");
    // If the read finds no auto-unlock, the form opens on a blank new entry instead of on nothing.
    Reload();
    if (autoUnlocks_.empty()) NewEntry();
}

void AutoUnlocksPage::FillRows() {
    // Cleared first so that a repeated fill replaces the last read rather than adding to it.
    autoUnlocks_.clear();
    ReadOrTell(ui_, ScheduleStore(connection_).GetAutoUnlocks(autoUnlocks_));
    for (const AutoUnlockRecord& autoUnlock : autoUnlocks_) {
        AddRow(autoUnlock.Number,
               {Cell(Q(autoUnlock.Name)), TimeCell(autoUnlock.StartTime),
                TimeCell(autoUnlock.EndTime), Cell(WeekdayNames(autoUnlock.DOWMask))});
    }
}

void AutoUnlocksPage::ShowEntry(std::int32_t number) {
    // Searches only the records from the last read; a number that is not there leaves the fields
    // as they are.
    const auto found =
        std::find_if(autoUnlocks_.begin(), autoUnlocks_.end(),
                     [number](const AutoUnlockRecord& a) { return a.Number == number; });
    if (found != autoUnlocks_.end()) ShowAutoUnlock(*found);
}

void AutoUnlocksPage::ShowAutoUnlock(const AutoUnlockRecord& autoUnlock) {
    fields_.name->setText(Q(autoUnlock.Name));
    fields_.start->Show(autoUnlock.StartTime);
    fields_.end->Show(autoUnlock.EndTime);
    fields_.days->SetMask(autoUnlock.DOWMask);
}

// A new auto-unlock starts as office hours on working days.
void AutoUnlocksPage::NewEntry() {
    ClearSelection();
    SetCurrent(0);
    // Number 0 marks the entry as unsaved, so Delete does nothing until it is saved; 8:00 and
    // 17:00 go in as OLE times.
    ShowAutoUnlock({0, "", ToOleTime(QTime(8, 0)), ToOleTime(QTime(17, 0)), "0111110", ""});
    fields_.name->setFocus();
}

bool AutoUnlocksPage::SaveEntry() {
    const auto times = ReadStartAndEnd(*fields_.start, *fields_.end, ui_);
    // An empty result means the times could not be read, so nothing is saved.
    if (!times) return false;
    AutoUnlockRecord autoUnlock{Current(),
                                fields_.name->text().toStdString(),
                                times->first,
                                times->second,
                                fields_.days->Mask(),
                                ""};
    if (SaveAutoUnlockWithRules(autoUnlock, connection_, ui_) != kSuccess) return false;
    // The number is taken from the record after the save, so a new entry becomes current under the
    // number the save left in it.
    SetCurrent(autoUnlock.Number);
    return true;
}

bool AutoUnlocksPage::DeleteEntry() {
    // An unsaved entry (0) has nothing to delete, and the short-circuit keeps the core from being
    // called for it.
    return Current() != 0 && DeleteAutoUnlockWithRules(Current(), connection_, ui_) == kSuccess;
}

}  // namespace tessera::gui
