#pragma once
// One group of the default date settings (activation or expiration) of a new credential:
// in use or not, a fixed date or a quantity of days, weeks, months or years from today.

#include <cstdint>

#include "base/Facility.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QRadioButton;
class QSpinBox;

namespace tessera::gui {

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
    QDateEdit* date;
    QRadioButton* relative;
    QSpinBox* quantity;
    QComboBox* unit;

    // Captions and the list of units.
    void SetUp() const;
    void Show(const clsFacility& facility, const DefaultDateMembers& members) const;
    void Store(clsFacility& facility, const DefaultDateMembers& members) const;
};

}  // namespace tessera::gui
