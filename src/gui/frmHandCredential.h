#pragma once
// A person's hand credential: the reader ID, the hand template with its state, the reject
// threshold, the menu access level and the function. OK hands them to the core, which checks
// and saves; a refusal keeps the window open with what was typed. The reader commands read,
// enrol and delete the user at the chosen Palmgate II reader; without one they are disabled,
// as is reading a card at the desk.

#include "gui/CredentialDialog.h"
#include "gui/ReaderWaitProgress.h"
#include "model/HandCredential.h"
#include "model/HandReaderDoors.h"
#include "readers/HandEnrolment.h"
#include "readers/NetworkHandReaderLink.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace tessera::gui {

class frmHandCredential : public CredentialDialog {
    Q_OBJECT
public:
    frmHandCredential(clsDBConnection& connection, Ui& ui, clsPerson& person,
                      clsCredential& credential, QWidget* parent = nullptr);

    void GenerateId();
    // The number of a card shown at the desk card reader becomes the reader ID.
    void ReadCardAsId();
    void EnrollSpecial();
    void PasteTemplate();
    void CopyTemplate();
    void AddToOfflineList();
    // At the chosen reader: "Get Palmgate" and "Update Template" take the template the reader
    // holds, "Enroll User" the one it measures; "Delete Palmgate" leaves the user not enrolled.
    void ReadTemplate();
    void EnrollAtReader();
    void DeleteAtReader();
    void ChangeReader();
    // The core's checks and save; true when saved (the window then closes).
    bool Save();

private:
    // Threshold, menu level and function from the credential.
    void ShowSettings();
    QPushButton* Command(const std::string& caption, const char* name);
    QPushButton* Unavailable(const std::string& caption, const char* name,
                             const std::string& needs);
    // Enabled only when the facility has a Palmgate II reader.
    QPushButton* ReaderCommand(const std::string& caption, const char* name,
                               void (frmHandCredential::*run)());
    template <typename Contact>
    auto AtChosenReader(const Contact& contact);
    void ShowChosenReader();
    // Enabled when the settings name a desk card reader.
    QPushButton* ReadCardCommand();
    QLayout* IdRow();
    QLayout* TemplateRow();
    QGridLayout* TemplateCommands();
    HandCredentialEntry Entry() const;

    QLineEdit* readerId_;
    QLineEdit* template_;
    QLabel* templateState_;
    QSpinBox* threshold_;
    QComboBox* menuLevel_;
    QListWidget* functions_;
    std::vector<HandReaderDoor> readers_;
    std::size_t chosenReader_ = 0;
    QLabel* readerName_;
    ReaderWaitProgress readerWait_{this};
    readers::NetworkHandReaderLink link_;
};

}  // namespace tessera::gui
