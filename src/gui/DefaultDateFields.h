#pragma once
// One group of the default date settings (activation or expiration) of a new credential:
// in use or not, a fixed date or a quantity of days, weeks, months or years from today.

#include <cstdint>

#include "base/Facility.h"
#include "platform/Ui.h"

class QComboBox;
class QGroupBox;
class QRadioButton;
class QSpinBox;

namespace tessera::gui {

class TypedDateTimeField;

struct DefaultDateMembers {
    bool clsFacility::*use;
    bool clsFacility::*fixed;
    OleDate clsFacility::*date;
    std::int32_t clsFacility::*quantity;
    std::int32_t clsFacility::*unit;
};

struct DefaultDateFields {
    QGroupBox* group;
    QRadioButton* fixed;
    TypedDateTimeField* date;
    QRadioButton* relative;
    QSpinBox* quantity;
    QComboBox* unit;

    // Captions and the list of units; after the group's title is set, which names the date.
    void SetUp() const;
    void Show(const clsFacility& facility, const DefaultDateMembers& members) const;
    // False, after telling the person, when the fixed date in use cannot be read.
    bool Check(Ui& ui) const;
    // An unreadable date that is not in use keeps the stored one.
    void Store(clsFacility& facility, const DefaultDateMembers& members) const;
};

}  // namespace tessera::gui
