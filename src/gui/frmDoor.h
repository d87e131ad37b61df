#pragma once
// One door: its name, group, lock type, notes, the credential types it accepts, the settings
// of its lock type and the holidays and auto-unlocks it carries. OK hands it to the core's
// save rules; a refusal keeps the window open with what was entered.

#include <QDialog>

#include "gui/UnsavedChanges.h"
#include "model/DoorEdit.h"
#include "platform/Ui.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QVBoxLayout;

namespace tessera::gui {

class LockSettingsFields;

class frmDoor : public QDialog {
    Q_OBJECT
public:
    // Opens the door (0: a new one); true when it was saved.
    static bool Edit(clsFacility& facility, clsDBConnection& connection, Ui& ui,
                     std::int32_t DoorNumber, QWidget* parent);

    frmDoor(clsFacility& facility, clsDBConnection& connection, Ui& ui, DoorEdit edit,
            QWidget* parent = nullptr);

    // The core's rules and save; true when saved (the window then closes).
    bool Save();
    // Cancel, Esc and the close button ask first when typing would be lost.
    void reject() override;

private:
    void FillLockTypes();
    void ShowTypeSummary();
    void TypeChosen();
    void ShowCredentialTypes(std::int32_t offered);
    void ShowTypeSettings();
    // With the connection as the fields now show it.
    void OpenReaderSetup();
    void FillCalendar();
    std::int32_t ChosenCredentialTypes() const;

    clsFacility& facility_;
    clsDBConnection& connection_;
    Ui& ui_;
    DoorEdit edit_;
    QLineEdit* name_;
    QLineEdit* group_;
    QComboBox* type_;
    QLabel* typeSummary_;  // what the chosen lock type takes and holds
    QLineEdit* notes_;
    QWidget* credentialBox_;
    std::vector<QCheckBox*> credentialTypes_;
    QVBoxLayout* settingsBox_;
    LockSettingsFields* settings_ = nullptr;
    QListWidget* holidays_;
    QListWidget* autoUnlocks_;
    QGroupBox* holidayBox_;
    QGroupBox* autoUnlockBox_;
    UnsavedChanges unsaved_{*this};
};

}  // namespace tessera::gui
