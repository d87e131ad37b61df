/*
 * Moves one group of default-date settings between its widgets and a facility, reaching the
 * facility's fields through a set of member pointers so that one code path serves every such
 * group. SetUp runs once to set the captions, fill the unit list and tie each radio button to the
 * fields it governs. Show then copies the facility's values into the widgets. Check vets them
 * before Store copies them back.
 */
#include "gui/DefaultDateFields.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>

#include "base/Texts.h"
#include "gui/QtText.h"
#include "gui/TypedDateTimeField.h"

namespace tessera::gui {

void DefaultDateFields::SetUp() const {
    fixed->setText(Q(Text(0, "Fixed &Date")));
    relative->setText(Q(Text(0, "&Relative to Today")));
    // The date field gets the group title with its '&' accelerator marks removed, so "Ex&piration"
    // becomes "Expiration"; the title must therefore be set before SetUp runs.
    date->SetUp(DateTimeKind::Date, QString(group->title()).remove('&').toStdString());
    const std::pair<DateUnit, std::string> units[] = {{kUnitDays, Text(0, "Days")},
                                                      {kUnitWeeks, Text(0, "Weeks")},
                                                      {kUnitMonths, Text(0, "Months")},
                                                      {kUnitYears, Text(0, "Years")}};
    // Each item carries its DateUnit as int data, which Show looks up with findData and Store
    // reads back with currentData.
    for (const auto& [value, text] : units) unit->addItem(Q(text), static_cast<int>(value));
    // Checking one radio button unchecks the other, so one switch fires both toggles, enabling one
    // side and disabling the other.
    QObject::connect(fixed, &QRadioButton::toggled, date, &QWidget::setEnabled);
    QObject::connect(relative, &QRadioButton::toggled, quantity, &QWidget::setEnabled);
    QObject::connect(relative, &QRadioButton::toggled, unit, &QWidget::setEnabled);
}

void DefaultDateFields::Show(const clsFacility& facility, const DefaultDateMembers& m) const {
    group->setChecked(facility.*m.use);
    const bool isFixed = facility.*m.fixed;
    fixed->setChecked(isFixed);
    relative->setChecked(!isFixed);
    // Enabled states are set here directly because setChecked emits toggled only on a change, so
    // the connections from SetUp would not run if a button already held the state being shown.
    date->setEnabled(isFixed);
    quantity->setEnabled(!isFixed);
    unit->setEnabled(!isFixed);
    date->Show(facility.*m.date);
    quantity->setValue(facility.*m.quantity);
    // An unknown stored unit shows no unit and is kept as it is.
    unit->setCurrentIndex(unit->findData(facility.*m.unit));
}

bool DefaultDateFields::Check(Ui& ui) const {
    // Passes when the group is off or the relative choice is taken; only a fixed date in use is
    // read.
    return !group->isChecked() || !fixed->isChecked() || date->Read(ui).has_value();
}

void DefaultDateFields::Store(clsFacility& facility, const DefaultDateMembers& m) const {
    facility.*m.use = group->isChecked();
    facility.*m.fixed = fixed->isChecked();
    if (const auto typed = date->Value()) facility.*m.date = *typed;
    facility.*m.quantity = quantity->value();
    // Index -1, an unknown stored unit shown as none, leaves the stored unit untouched.
    if (unit->currentIndex() >= 0) facility.*m.unit = unit->currentData().toInt();
}

}  // namespace tessera::gui
