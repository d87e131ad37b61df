/*
 * Offers the given stock credentials in a list, one row per record's Value, and returns the record
 * at the chosen row. Picker wraps the modal dialog as a callable the core can ask with any stock
 * vector, giving nullopt when the person cancels.
 */
#include "gui/frmChooseStock.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "base/Texts.h"
#include "gui/QtText.h"

namespace tessera::gui {

frmChooseStock::frmChooseStock(const std::vector<CredentialRecord>& stock, QWidget* parent)
    : QDialog(parent), stock_(stock), list_(new QListWidget(this)) {
    setObjectName("frmChooseStock");
    setWindowTitle(Q(Text(0, "Credentials Available")));
    list_->setObjectName("lstStock");
    for (const CredentialRecord& row : stock_) list_->addItem(Q(row.Value));
    // With at least one record the first row starts current, so OK alone chooses it; with an empty
    // stock no row is current.
    list_->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
}

std::optional<CredentialRecord> frmChooseStock::Chosen() const {
    const int row = list_->currentRow();
    // -1 means no row is current, as with an empty stock, so nothing is chosen.
    if (row < 0) return std::nullopt;
    return stock_.at(static_cast<std::size_t>(row));
}

StockPicker frmChooseStock::Picker(QWidget* parent) {
    // The lambda captures only the parent; each call builds a fresh dialog over the stock it is
    // handed.
    return [parent](const std::vector<CredentialRecord>& stock) -> std::optional<CredentialRecord> {
        frmChooseStock dialog(stock, parent);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.Chosen();
    };
}

}  // namespace tessera::gui
