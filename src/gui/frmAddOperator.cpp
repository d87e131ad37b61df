/*
 * Collects an operator name and a password typed twice, with the title and captions chosen by the
 * mode. Confirm passes the trimmed name and both passwords to ConfirmOperatorEntry, and the window
 * closes only when the core approves. ChangePassword opens the same window in change mode, with
 * the name fixed and hidden.
 */
#include "gui/frmAddOperator.h"

#include <QLineEdit>

#include "base/Texts.h"
#include "gui/DialogGeometry.h"
#include "gui/FieldWidth.h"
#include "gui/QtText.h"
#include "ui_frmAddOperator.h"

namespace tessera::gui {
namespace {

// The width, in characters, applied to the name field as well as to both password fields.
constexpr int kShownPasswordCharacters = 24;

std::string Title(OperatorEntryMode mode) {
    switch (mode) {
        case OperatorEntryMode::AddManager:
            return Text(0, "Add Manager");
        case OperatorEntryMode::AddOperator:
            return Text(0, "Add Programmer");
        case OperatorEntryMode::ChangePassword:
            // Change mode, and any value not listed, falls out of the switch to the Change
            // Password title.
            break;
    }
    return Text(0, "Change Password");
}

}  // namespace

frmAddOperator::frmAddOperator(AccountStore& store, Ui& ui, OperatorEntryMode mode,
                               const std::string& defaultPassword, const std::string& name,
                               QWidget* parent)
    : QDialog(parent),
      form_(new ::Ui::frmAddOperator),
      store_(store),
      ui_(ui),
      mode_(mode),
      defaultPassword_(defaultPassword) {
    form_->setupUi(this);
    // A password of a few words shows whole while it is typed (as dots).
    for (QLineEdit* field : {form_->txtName, form_->txtPassword, form_->txtRetype})
        HoldCharacters(*field, kShownPasswordCharacters);
    RememberGeometry(*this);
    SetCaptions();
    form_->txtName->setText(Q(name));
    if (mode == OperatorEntryMode::ChangePassword) {
        // The account is chosen before the window opens; only the password is typed.
        form_->txtName->setReadOnly(true);
        // Hiding the row keeps the name in the field, so Confirm still sends it.
        form_->fields->setRowVisible(form_->txtName, false);
        form_->txtPassword->setFocus();
    } else {
        form_->txtName->setFocus();
    }
    connect(form_->buttons, &QDialogButtonBox::accepted, this, &frmAddOperator::Confirm);
    connect(form_->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

frmAddOperator::~frmAddOperator() = default;

void frmAddOperator::SetCaptions() {
    setWindowTitle(Q(Title(mode_)));
    const bool change = mode_ == OperatorEntryMode::ChangePassword;
    // The change text leaves out the name rule, since only the password is entered.
    form_->lblInstructions->setText(
        Q(change ? Text(0,
                        "Enter the new password in both the 'New Password' and 'Verify "
                        "Password' boxes: a password of 1 to 128 characters.")
                 : Text(0,
                        "Enter an Operator name between 4 and 20 characters then enter and "
                        "retype a password of 1 to 128 characters.  Write both "
                        "down and store them in a safe location.")));
    form_->lblName->setText(Q(Text(0, "Operator &Name")));
    form_->lblPassword->setText(Q(change ? Text(0, "&New Password") : Text(0, "&Password")));
    form_->lblRetype->setText(
        Q(change ? Text(0, "&Verify Password") : Text(0, "&Retype Password")));
}

void frmAddOperator::Confirm() {
    // Only the name is trimmed; the passwords go as typed, so any spaces count as part of them.
    const OperatorEntry entry{form_->txtName->text().trimmed().toStdString(),
                              form_->txtPassword->text().toStdString(),
                              form_->txtRetype->text().toStdString()};
    // On refusal the window stays open with the fields as typed, after the core has shown its
    // message.
    if (ConfirmOperatorEntry(store_, ui_, mode_, entry, defaultPassword_)) accept();
}

bool frmAddOperator::ChangePassword(AccountStore& store, Ui& ui, const std::string& name,
                                    const std::string& defaultPassword, QWidget* parent) {
    frmAddOperator window(store, ui, OperatorEntryMode::ChangePassword, defaultPassword, name,
                          parent);
    // True only when Confirm accepted; Cancel or Esc returns false.
    return window.exec() == QDialog::Accepted;
}

}  // namespace tessera::gui
