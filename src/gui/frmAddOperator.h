#pragma once
// The operator entry window: a new manager or operator with a password, or a new password
// for an existing account. The core checks the fields and shows every message.

#include <QDialog>
#include <memory>
#include <string>

#include "app/Operators.h"
#include "platform/Ui.h"
#include "store/AccountStore.h"

namespace Ui {
class frmAddOperator;
}

namespace tessera::gui {

class frmAddOperator : public QDialog {
    Q_OBJECT
public:
    frmAddOperator(AccountStore& store, Ui& ui, OperatorEntryMode mode,
                   const std::string& defaultPassword, const std::string& name = {},
                   QWidget* parent = nullptr);
    ~frmAddOperator() override;

    // The forced change of the installed password at sign-in; true when it was changed.
    static bool ChangePassword(AccountStore& store, Ui& ui, const std::string& name,
                               const std::string& defaultPassword, QWidget* parent);

    // OK: closes the window only when the core accepted the entry.
    void Confirm();

private:
    void SetCaptions();

    std::unique_ptr<::Ui::frmAddOperator> form_;
    AccountStore& store_;
    Ui& ui_;
    OperatorEntryMode mode_;
    std::string defaultPassword_;
};

}  // namespace tessera::gui
