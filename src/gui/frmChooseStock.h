#pragma once
// The stock chooser: one of the credentials in stock, picked from a list.

#include <QDialog>
#include <vector>

#include "model/CredentialRules.h"

class QListWidget;

namespace tessera::gui {

class frmChooseStock : public QDialog {
    Q_OBJECT
public:
    frmChooseStock(const std::vector<CredentialRecord>& stock, QWidget* parent = nullptr);

    std::optional<CredentialRecord> Chosen() const;

    // The picker the core asks once the person wants a credential from stock.
    static StockPicker Picker(QWidget* parent);

private:
    std::vector<CredentialRecord> stock_;
    QListWidget* list_;
};

}  // namespace tessera::gui
