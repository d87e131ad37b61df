/*
 * Fills the shared schedule editor with holidays. FillRows reads them from the store into
 * holidays_ and adds one row each. ShowEntry finds the selected number in that cache and copies
 * the record into the form fields. SaveEntry and DeleteEntry pass the form through the core's
 * holiday rules. A current number of 0 marks an entry not yet saved, and modes are kept as numeric
 * codes whose translated names serve both the combo box and the list cells.
 */
#include "gui/HolidaysPage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <algorithm>

#include "base/Texts.h"
#include "gui/QtText.h"
#include "gui/ReadOrTell.h"
#include "gui/TypedDateTimeField.h"
#include "model/ScheduleRules.h"
#include "store/ScheduleStore.h"

namespace tessera::gui {
namespace {

struct Mode {
    std::int32_t value;
    const char* name;
};
// Mode codes 1, 2 and 4; the first, Passage, is what a new holiday starts with.
constexpr Mode kModes[] = {{1, "Passage"}, {2, "Secure"}, {4, "Secured Lockout"}};

TypedDateTimeField* NewDateTimeField(const QString& objectName, const std::string& name) {
    auto* field = new TypedDateTimeField(DateTimeKind::DateTime, name);
    field->setObjectName(objectName);
    return field;
}

}  // namespace

QString HolidayModeName(std::int32_t mode) {
    for (const Mode& known : kModes) {
        if (known.value == mode) return Q(Text(0, known.name));
    }
    // An unknown code yields an empty name, so its list cell is blank.
    return {};
}

HolidaysPage::HolidaysPage(const clsFacility& facility, clsDBConnection& connection, Ui& ui,
                           QWidget* parent)
    : ScheduleEditorPage(
          "Holiday",
          {Q(Text(0, "Name")), Q(Text(0, "Start")), Q(Text(0, "End")), Q(Text(0, "Mode"))}, parent),
      facility_(facility),
      connection_(connection),
      ui_(ui),
      name_(new QLineEdit),
      start_(NewDateTimeField("dtHolidayStart", Text(0, "Start"))),
      end_(NewDateTimeField("dtHolidayEnd", Text(0, "End"))),
      mode_(new QComboBox) {
    setObjectName("pageHolidays");
    name_->setObjectName("txtHolidayName");
    // A name can hold at most 32 characters.
    name_->setMaxLength(32);
    mode_->setObjectName("cboHolidayMode");
    for (const Mode& mode : kModes) mode_->addItem(Q(Text(0, mode.name)), mode.value);
    Form()->addRow(Q(Text(0, "&Name:")), name_);
    Form()->addRow(Q(Text(0, "Sta&rt:")), start_);
    Form()->addRow(Q(Text(0, "&End:")), end_);
    Form()->addRow(Q(Text(0, "&Mode:")), mode_);
    Reload();
    // With no holidays yet, the form opens ready for a first one.
    if (holidays_.empty()) NewEntry();
}

void HolidaysPage::FillRows() {
    // Cleared before reading, so the cache holds only what this read returns.
    holidays_.clear();
    ReadOrTell(ui_, ScheduleStore(connection_).GetHolidays(holidays_));
    for (const HolidayRecord& holiday : holidays_) {
        AddRow(holiday.Number,
               {Cell(Q(holiday.Name)), DateTimeCell(holiday.StartDateTime),
                DateTimeCell(holiday.EndDateTime), Cell(HolidayModeName(holiday.Mode))});
    }
}

void HolidaysPage::ShowEntry(std::int32_t number) {
    const auto found =
        std::find_if(holidays_.begin(), holidays_.end(),
                     [number](const HolidayRecord& h) { return h.Number == number; });
    // A number not in the cache leaves the fields as they were.
    if (found != holidays_.end()) ShowHoliday(*found);
}

void HolidaysPage::ShowHoliday(const HolidayRecord& holiday) {
    name_->setText(Q(holiday.Name));
    start_->Show(holiday.StartDateTime);
    end_->Show(holiday.EndDateTime);
    // findData gives -1 for a mode not in the list, and std::max turns that into the first mode
    // instead of an empty combo.
    mode_->setCurrentIndex(std::max(0, mode_->findData(holiday.Mode)));
}

// A new holiday starts as the whole of tomorrow.
void HolidaysPage::NewEntry() {
    ClearSelection();
    SetCurrent(0);
    // Tomorrow is taken at midnight by the facility clock, and the end is a day later: from a now
    // of 45000.6 the start is 45001 and the end 45002.
    const OleDate tomorrow = AddDays(DatePart(facility_.GetClock().Now()), 1);
    // Number 0 marks the entry unsaved; the empty strings are the name and another text field this
    // form does not edit.
    ShowHoliday({0, "", tomorrow, AddDays(tomorrow, 1), "", kModes[0].value});
    name_->setFocus();
}

bool HolidaysPage::SaveEntry() {
    // The save stops here when the start and end fields cannot be read as a span.
    const auto span = ReadStartAndEnd(*start_, *end_, ui_);
    if (!span) return false;
    // The record takes the current number, which is 0 for a new holiday.
    HolidayRecord holiday{Current(), name_->text().toStdString(), span->first, span->second,
                          "",        mode_->currentData().toInt()};
    if (SaveHolidayWithRules(holiday, connection_, ui_) != kSuccess) return false;
    // The page takes the number the record holds after the save, so a newly saved holiday becomes
    // the current one.
    SetCurrent(holiday.Number);
    return true;
}

bool HolidaysPage::DeleteEntry() {
    // An unsaved entry (number 0) is not deleted, and the delete counts as failed.
    return Current() != 0 && DeleteHolidayWithRules(Current(), connection_, ui_) == kSuccess;
}

}  // namespace tessera::gui
