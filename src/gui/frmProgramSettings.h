#pragma once
// The program settings window: the installation settings of Tesdat.ini and, while a facility
// is open, the settings of its Facility row. OK checks and saves both; "Purge Now" saves and
// then purges the stored audits down to half of "Max Audits".

#include <QDialog>
#include <memory>

#include "base/Facility.h"
#include "gui/DefaultDateFields.h"
#include "platform/Ui.h"
#include "store/DBConnection.h"

class QCheckBox;
class QLineEdit;

namespace Ui {
class frmProgramSettings;
}

namespace tessera::gui {

class frmProgramSettings : public QDialog {
    Q_OBJECT
public:
    // connection is null when no facility is open; the facility's settings are then disabled.
    frmProgramSettings(clsFacility& facility, clsDBConnection* connection, Ui& ui,
                       QWidget* parent = nullptr);
    ~frmProgramSettings() override;

    // Checks and saves every setting; false (with the reason shown) when nothing was saved.
    bool Save();
    void PurgeNow();

private:
    void SetCaptions();
    void FillChoices();
    void Show();
    void Store(clsFacility& facility) const;
    std::vector<std::pair<QCheckBox*, bool clsFacility::*>> CheckBoxes() const;
    bool FacilityOpen() const;
    void EnableFacilityParts();
    void Connect();
    void ChooseFolder(QLineEdit* field);
    bool TransferToolRuns();
    void ShowDiskSpace(int maxAudits);

    std::unique_ptr<::Ui::frmProgramSettings> form_;
    clsFacility& facility_;
    clsDBConnection* connection_;
    Ui& ui_;
    DefaultDateFields activation_;
    DefaultDateFields expiration_;
};

}  // namespace tessera::gui
