/*
 * Two rows, for the change to daylight time and the change back to standard time, each with a
 * month list, a day and an hour. FollowMonth keeps the day range fitted to the month, and blanks
 * the day and hour when no month is set. Show writes a date into a row with its signals blocked,
 * so only a person's edits emit Edited. Dates reads both rows back.
 */
#include "gui/DaylightChangeFields.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>
#include <QSpinBox>

#include "base/Texts.h"
#include "gui/QtText.h"

namespace tessera::gui {

DaylightChangeFields::DaylightChangeFields(QWidget* parent) : QWidget(parent) {
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    toDaylight_ = AddRow(*form, Text(0, "To &daylight time:"), "ToDaylight");
    toStandard_ = AddRow(*form, Text(0, "To s&tandard time:"), "ToStandard");
}

// Month, day, "at", hour: "March 29 at 2:00".
DaylightChangeFields::Change DaylightChangeFields::AddRow(QFormLayout& form,
                                                         const std::string& caption,
                                                         const QString& name) {
    // Change holds only widget pointers, so copies of it refer to the same three widgets.
    Change change{new QComboBox(this), new QSpinBox(this), new QSpinBox(this)};
    change.month->setObjectName("cbo" + name + "Month");
    change.day->setObjectName("spn" + name + "Day");
    change.hour->setObjectName("spn" + name + "Hour");
    // Item data 0 means no date; 1 to 12 carry the month number, named by the locale.
    change.month->addItem(Q(Text(0, "Not set")), 0);
    for (int month = 1; month <= 12; ++month)
        change.month->addItem(QLocale().standaloneMonthName(month), month);
    change.hour->setRange(0, 23);
    change.hour->setSuffix(":00");
    auto* row = new QHBoxLayout;
    row->addWidget(change.month);
    row->addWidget(change.day);
    row->addWidget(new QLabel(Q(Text(0, "at")), this));
    row->addWidget(change.hour);
    row->addStretch(1);
    auto* label = new QLabel(Q(caption), this);
    label->setBuddy(change.month);
    form.addRow(label, row);
    FollowMonth(change);
    // change is captured by value because the local copy ends with this function.
    connect(change.month, &QComboBox::currentIndexChanged, this, [this, change] {
        FollowMonth(change);
        emit Edited();
    });
    for (QSpinBox* number : {change.day, change.hour})
        connect(number, &QSpinBox::valueChanged, this, &DaylightChangeFields::Edited);
    return change;
}

// Days as the month has them (February with its leap day); without a month, no day or hour
// (blank).
void DaylightChangeFields::FollowMonth(const Change& change) {
    const int month = change.month->currentData().toInt();
    // Blocked because setRange and setValue can change the values, and that must not count as the
    // person's edit.
    const QSignalBlocker quietDay(change.day), quietHour(change.hour);
    // 2000 is a leap year, so February gives 29 days; April gives 1 to 30, and no month gives 0 to
    // 0.
    change.day->setRange(month > 0 ? 1 : 0, month > 0 ? QDate(2000, month, 1).daysInMonth() : 0);
    for (QSpinBox* number : {change.day, change.hour}) {
        number->setEnabled(month > 0);
        // The special text shows at the minimum value, so with no month the 0 appears blank.
        number->setSpecialValueText(month > 0 ? QString() : QString(" "));
        if (month == 0) number->setValue(number->minimum());
    }
}

void DaylightChangeFields::Show(const ReaderDaylightDates& dates) {
    Show(toDaylight_, dates.toDaylight);
    Show(toStandard_, dates.toStandard);
}

void DaylightChangeFields::Show(const Change& change, const DaylightDate& date) {
    const QSignalBlocker quietMonth(change.month), quietDay(change.day), quietHour(change.hour);
    // findData gives -1 for a month not in the list, which falls back to "Not set".
    change.month->setCurrentIndex(std::max(0, change.month->findData(date.month)));
    FollowMonth(change);
    // The day is set after FollowMonth so the month's range is in place; QSpinBox clamps a day
    // past it, so February 31 shows as 29.
    change.day->setValue(date.day);
    change.hour->setValue(date.hour);
}

ReaderDaylightDates DaylightChangeFields::Dates() const {
    return {DateOf(toDaylight_), DateOf(toStandard_)};
}

// A change without a month is all zero, as a reader never given the date keeps it.
DaylightDate DaylightChangeFields::DateOf(const Change& change) {
    const int month = change.month->currentData().toInt();
    if (month == 0) return {};
    return {month, change.day->value(), change.hour->value()};
}

}  // namespace tessera::gui
