#pragma once
// A person's hand credential: the reader ID, the hand template with its state, the reject
// threshold, the menu access level and the function. OK hands them to the core, which checks
// and saves; a refusal keeps the window open with what was typed. The commands that talk to a
// hand reader or the desk card reader are shown but disabled until those links exist.

#include <QDialog>

#include "model/Credential.h"
#include "model/HandCredential.h"
#include "platform/Ui.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace tessera {
class clsDBConnection;
class clsPerson;
}  // namespace tessera

namespace tessera::gui {

class frmHandCredential : public QDialog {
    Q_OBJECT
public:
    frmHandCredential(clsDBConnection& connection, Ui& ui, clsPerson& person,
                      clsCredential& credential, QWidget* parent = nullptr);

    void GenerateId();
    void EnrollSpecial();
    void PasteTemplate();
    void CopyTemplate();
    void AddToOfflineList();
    // The core's checks and save; true when saved (the window then closes).
    bool Save();

private:
    // Threshold, menu level and function from the credential.
    void ShowSettings();
    QPushButton* Command(const std::string& caption, const char* name);
    QPushButton* Unavailable(const std::string& caption, const char* name,
                             const std::string& needs);
    QLayout* IdRow();
    QLayout* TemplateRow();
    QGridLayout* TemplateCommands();
    HandCredentialEntry Entry() const;

    clsDBConnection& connection_;
    Ui& ui_;
    clsPerson& person_;
    clsCredential& credential_;
    QLineEdit* readerId_;
    QLineEdit* template_;
    QLabel* templateState_;
    QSpinBox* threshold_;
    QComboBox* menuLevel_;
    QListWidget* functions_;
};

}  // namespace tessera::gui
