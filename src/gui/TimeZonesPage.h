#pragma once
// The Almanac's time zones: the facility's eight, edited and deleted through the core's rules.

#include <array>

#include "gui/ScheduleEditorPage.h"
#include "platform/Ui.h"
#include "store/DBConnection.h"
#include "store/ScheduleRecords.h"

namespace tessera::gui {


class TimeZonesPage : public ScheduleEditorPage {
    Q_OBJECT
public:
    TimeZonesPage(clsDBConnection& connection, Ui& ui, QWidget* parent = nullptr);

private:
    void FillRows() override;
    void ShowEntry(std::int32_t number) override;
    void NewEntry() override;
    bool SaveEntry() override;
    bool DeleteEntry() override;

    clsDBConnection& connection_;
    Ui& ui_;
    std::array<TimeZoneRecord, 8> zones_;  // as last read, time zone n at n - 1
    DailyScheduleFields fields_;
};

}  // namespace tessera::gui
