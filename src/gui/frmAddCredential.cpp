/*
 * Walks a person through adding a credential. The facility's offered types are shown in a chooser,
 * then BeginNewCredential runs with a picker for stock credentials. The new record then goes to
 * either the hand dialog or the value dialog.
 */
#include "gui/frmAddCredential.h"

#include "base/Texts.h"
#include "catalog/CredentialTypes.h"
#include "gui/QtText.h"
#include "gui/frmChooseFromList.h"
#include "gui/frmCredentialValue.h"
#include "gui/frmHandCredential.h"
#include "platform/Ui.h"
#include "store/CredentialRecords.h"
#include "store/DBConnection.h"

namespace tessera::gui {
namespace {

// The picker the core asks once the person wants a credential from stock.
StockPicker ChooseStock(QWidget* parent) {
    // The chosen row indexes the same stock vector the list was built from; Cancel or an empty
    // stock gives no record.
    return [parent](const std::vector<CredentialRecord>& stock) -> std::optional<CredentialRecord> {
        const auto row = frmChooseFromList::Choose(Q(Text(0, "Credentials Available")),
                                                   StockRows(stock), "lstStock", {}, parent);
        if (!row) return std::nullopt;
        return stock.at(static_cast<std::size_t>(*row));
    };
}

}  // namespace

QStringList TypeRows(const std::vector<OfferedCredentialType>& offered) {
    QStringList rows;
    for (const OfferedCredentialType& type : offered)
        rows << Q(type.Entry.substr(0, type.Entry.find(';')));
    return rows;
}

QStringList StockRows(const std::vector<CredentialRecord>& stock) {
    QStringList rows;
    for (const CredentialRecord& row : stock) rows << Q(row.Value);
    return rows;
}

bool AddCredential(clsDBConnection& connection, Ui& ui, clsPerson& person, QWidget* parent) {
    const auto offered = OfferedCredentialTypes(connection.Facility());
    std::int32_t type = 0;  // none offered: the core tells why
    if (!offered.empty()) {
        const auto row = frmChooseFromList::Choose(Q(Text(0, "Select Credential Type")),
                                                   TypeRows(offered), "lstType", {}, parent);
        if (!row) return false;
        // The chosen row indexes offered in the same order TypeRows listed it.
        type = offered.at(static_cast<std::size_t>(*row)).CredType;
    }
    auto credential = BeginNewCredential(ui, connection, person, type, ChooseStock(parent));
    if (!credential) return false;
    // Hand credentials get their own dialog; every other type goes to the value dialog.
    if (type == kCredHand) {
        frmHandCredential hand(connection, ui, person, *credential, parent);
        return hand.exec() == QDialog::Accepted;
    }
    frmCredentialValue details(connection, ui, person, *credential, parent);
    return details.exec() == QDialog::Accepted;
}

}  // namespace tessera::gui
