#pragma once
// The Almanac's holidays: the list with new, save and delete through the core's rules.

#include <vector>

#include "base/Facility.h"
#include "gui/ScheduleEditorPage.h"
#include "platform/Ui.h"
#include "store/DBConnection.h"
#include "store/ScheduleRecords.h"

class QComboBox;
class QLineEdit;

namespace tessera::gui {

class TypedDateTimeField;

class HolidaysPage : public ScheduleEditorPage {
    Q_OBJECT
public:
    HolidaysPage(const clsFacility& facility, clsDBConnection& connection, Ui& ui,
                 QWidget* parent = nullptr);

private:
    void FillRows() override;
    void ShowEntry(std::int32_t number) override;
    void NewEntry() override;
    bool SaveEntry() override;
    bool DeleteEntry() override;
    void ShowHoliday(const HolidayRecord& holiday);

    const clsFacility& facility_;
    clsDBConnection& connection_;
    Ui& ui_;
    std::vector<HolidayRecord> holidays_;  // as last read
    QLineEdit* name_;
    TypedDateTimeField* start_;
    TypedDateTimeField* end_;
    QComboBox* mode_;
};

// The name of a holiday mode as lists show it.
QString HolidayModeName(std::int32_t mode);

}  // namespace tessera::gui
