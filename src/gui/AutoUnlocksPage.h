#pragma once
// The Almanac's auto-unlocks: the list with new, save and delete through the core's rules.

#include <vector>

#include "gui/ScheduleEditorPage.h"
#include "platform/Ui.h"
#include "store/DBConnection.h"
#include "store/ScheduleRecords.h"

namespace tessera::gui {


class AutoUnlocksPage : public ScheduleEditorPage {
    Q_OBJECT
public:
    AutoUnlocksPage(clsDBConnection& connection, Ui& ui, QWidget* parent = nullptr);

private:
    void FillRows() override;
    void ShowEntry(std::int32_t number) override;
    void NewEntry() override;
    bool SaveEntry() override;
    bool DeleteEntry() override;
    void ShowAutoUnlock(const AutoUnlockRecord& autoUnlock);

    clsDBConnection& connection_;
    Ui& ui_;
    std::vector<AutoUnlockRecord> autoUnlocks_;  // as last read
    DailyScheduleFields fields_;
};

}  // namespace tessera::gui
