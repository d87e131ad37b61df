#pragma once
// The operators window: the managers and the operators of the account store, each list with
// Add, Delete and Change Password. The core's rules decide what may be deleted.

#include <QDialog>
#include <memory>
#include <optional>
#include <string>

#include "app/Operators.h"
#include "base/Facility.h"
#include "platform/Ui.h"
#include "store/AccountStore.h"

class QListView;
class QStringListModel;

namespace Ui {
class frmOperators;
}

namespace tessera::gui {

class frmOperators : public QDialog {
    Q_OBJECT
public:
    frmOperators(AccountStore& store, Ui& ui, const clsFacility& facility,
                 const std::string& signedInOperator, QWidget* parent = nullptr);
    ~frmOperators() override;

private:
    void SetCaptions();
    void Refresh();
    void Add(OperatorEntryMode mode);
    void ChangePassword(QListView* list, const std::string& noSelection);
    std::optional<std::string> Selected(QListView* list) const;

    std::unique_ptr<::Ui::frmOperators> form_;
    AccountStore& store_;
    Ui& ui_;
    const clsFacility& facility_;
    std::string signedInOperator_;
    QStringListModel* managers_;
    QStringListModel* operators_;
};

}  // namespace tessera::gui
