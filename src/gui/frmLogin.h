#pragma once
// The login window: operator name and password, checked against the account store. Enter in
// the name moves to the password; Enter in the password confirms.

#include <QDialog>
#include <functional>
#include <memory>

#include "app/Login.h"
#include "base/Facility.h"
#include "platform/Ui.h"

namespace Ui {
class frmLogin;
}
class QLineEdit;

namespace tessera::gui {

class frmLogin : public QDialog {
    Q_OBJECT
public:
    // changeDefaultPassword(name) runs the forced change of the installed password; true when
    // the password was changed.
    using PasswordChange = std::function<bool(const std::string& name)>;

    frmLogin(const clsFacility& facility, Ui& ui, PasswordChange changeDefaultPassword,
             QWidget* parent = nullptr);
    ~frmLogin() override;

    // After the window was accepted.
    const SignIn& Result() const { return result_; }
    // Shift and Ctrl were held when the login was confirmed.
    bool StartUpWindowAsked() const { return startUpWindowAsked_; }
    // The account store was missing: the program ends.
    bool EndProgram() const { return endProgram_; }

    void Confirm();
    // The installed manager and password, so a new root's first sign-in needs no typing; the
    // password must be changed at once.
    void FillInInstalledManager();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void TrimField(QLineEdit* field);
    void StartAgain();

    std::unique_ptr<::Ui::frmLogin> form_;
    const clsFacility& facility_;
    Ui& ui_;
    PasswordChange changeDefaultPassword_;
    SignIn result_;
    bool startUpWindowAsked_ = false;
    bool endProgram_ = false;
};

}  // namespace tessera::gui
