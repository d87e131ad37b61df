#pragma once
// One credential's details for a person: the value (a PIN may be generated), the plus-PIN of a
// card, and the function. OK hands them to the core, which
// checks and saves; a refusal keeps the dialog open with what was typed.

#include "gui/CredentialDialog.h"

class QFormLayout;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tessera::gui {

class CardDataFields;

class frmCredentialValue : public CredentialDialog {
    Q_OBJECT
public:
    frmCredentialValue(clsDBConnection& connection, Ui& ui, clsPerson& person,
                       clsCredential& credential, QWidget* parent = nullptr);

    void GeneratePin();
    // The core's checks and save; true when saved (the dialog then closes).
    bool Save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddKeypadButtons(QFormLayout& fields);
    void ConnectRead(QPushButton& read, std::int32_t CredType);

    QLineEdit* value_;
    QLineEdit* plusPin_;
    QListWidget* functions_;
    CardDataFields* card_ = nullptr;  // cards only
};

}  // namespace tessera::gui
