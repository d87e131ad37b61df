#pragma once
// "Designate Credential As ... ": what becomes of one physical credential of a deletion, with
// the choice for every further credential; the core asks through Choose.

#include <QDialog>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/CredentialDisposal.h"

namespace Ui {
class frmDisposeCredential;
}

namespace tessera::gui {

class frmDisposeCredential : public QDialog {
    Q_OBJECT
public:
    frmDisposeCredential(const std::string& title, const std::string& description,
                         QWidget* parent = nullptr);
    ~frmDisposeCredential() override;

    DisposalChoice Choice() const;

    // The chooser a deletion asks: the dialog, nullopt when cancelled.
    static DisposalChooser Chooser(QWidget* parent);

private:
    std::unique_ptr<::Ui::frmDisposeCredential> form_;
    std::vector<DisposalOption> options_;
};

}  // namespace tessera::gui
