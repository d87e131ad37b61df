/*
 * Runs the sign-in window on a Designer-built form. Name and password are trimmed when editing
 * ends and again on confirmation. Confirm passes them to SignInOperator and acts on the result: it
 * ends the program, clears the fields for another try, forces a password change through the
 * injected callback, or accepts the window. Enter is handled in keyPressEvent: in the name field
 * it moves to the password, elsewhere it confirms.
 */
#include "gui/frmLogin.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>

#include "base/Texts.h"
#include "gui/HelpPages.h"
#include "gui/QtText.h"
#include "store/AccountStore.h"
#include "ui_frmLogin.h"

namespace tessera::gui {

frmLogin::frmLogin(const clsFacility& facility, Ui& ui, PasswordChange changeDefaultPassword,
                   QWidget* parent)
    : QDialog(parent),
      form_(new ::Ui::frmLogin),
      facility_(facility),
      ui_(ui),
      changeDefaultPassword_(std::move(changeDefaultPassword)) {
    form_->setupUi(this);
    // A developer's machine signs in as the installed manager without typing.
    if (QFile::exists(QApplication::applicationDirPath() + "/SetDebug.txt")) {
        FillInInstalledManager();
    }
    connect(form_->txtName, &QLineEdit::editingFinished, this,
            [this] { TrimField(form_->txtName); });
    connect(form_->txtPassword, &QLineEdit::editingFinished, this,
            [this] { TrimField(form_->txtPassword); });
    connect(form_->buttons, &QDialogButtonBox::accepted, this, &frmLogin::Confirm);
    connect(form_->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form_->buttons->button(QDialogButtonBox::Help)->setText(Q(Text(0, "&Help")));
    connect(form_->buttons, &QDialogButtonBox::helpRequested, this, [this] { OpenHelp(*this); });
    connect(form_->lblDefaultPassword, &QLabel::linkActivated, this, [this] {
        ui_.Message(Text(0,
                         "You can reset to default password anytime by reinstalling Corvane "
                         "Tessera. There will be no door data loss."),
                    Text(0, "Reset to Default Password"));
    });
    form_->txtName->setFocus();
}

frmLogin::~frmLogin() = default;

void frmLogin::FillInInstalledManager() {
    form_->txtName->setText(kInstalledManager);
    form_->txtPassword->setText(QString::fromStdString(facility_.DefaultOperatorPassword));
    form_->txtPassword->setFocus();  // Enter signs in
}

void frmLogin::TrimField(QLineEdit* field) { field->setText(field->text().trimmed()); }

// Enter never reaches QDialog's own handling, which would press the default button.
void frmLogin::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && form_->txtName->hasFocus()) {
        form_->txtPassword->setFocus();
        return;
    }
    if (enter) {
        Confirm();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmLogin::StartAgain() {
    form_->txtName->clear();
    form_->txtPassword->clear();
    form_->txtName->setFocus();
}

void frmLogin::Confirm() {
    TrimField(form_->txtName);
    TrimField(form_->txtPassword);
    const Qt::KeyboardModifiers held = QApplication::queryKeyboardModifiers();
    // Sampled at confirmation; both Shift and Ctrl must be held.
    startUpWindowAsked_ = held.testFlag(Qt::ShiftModifier) && held.testFlag(Qt::ControlModifier);
    const std::string name = form_->txtName->text().toStdString();
    // The earlier attempt's first-run flag is kept before result_ is overwritten.
    const bool firstRun = result_.firstRun;
    result_ = SignInOperator(facility_, name, form_->txtPassword->text().toStdString(), ui_);
    // The attempt that made the master facility file may not be the one that signs in.
    result_.firstRun = result_.firstRun || firstRun;
    switch (result_.result) {
        case SignInResult::EndProgram:
            endProgram_ = true;
            reject();
            return;
        case SignInResult::Refused:
            // An empty name is left as it is; any other refusal clears both fields and puts the
            // focus back on the name.
            if (!name.empty()) StartAgain();
            return;
        case SignInResult::MustChangePassword:
            // A declined or failed change keeps the window open, with the result still
            // MustChangePassword.
            if (!changeDefaultPassword_(result_.signedIn.Name)) return;
            result_.result = SignInResult::SignedIn;
            break;
        case SignInResult::SignedIn:
            break;
    }
    accept();
}

}  // namespace tessera::gui
