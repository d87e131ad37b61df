/*
 * Lists the stock credentials of one type in a sortable table of value and function, and adds or
 * deletes them through AddStockCredential and DeleteStockCredential. Refresh reloads stock_ from
 * the database and rebuilds the model. It stores each credential's ID in its value cell, so a row
 * can be traced back to its record after sorting. Add asks for a value through ui_.InputBox and
 * passes non-empty text to AddValue. Adding and deleting refresh the table only when the store
 * reports success.
 */
#include "gui/frmStockList.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "base/Texts.h"
#include "desk/DeskCardRead.h"
#include "catalog/CredentialTypes.h"
#include "catalog/FunctionTypes.h"
#include "gui/DialogGeometry.h"
#include "gui/QtText.h"
#include "model/Credential.h"
#include "model/CredentialRules.h"
#include "store/CredentialQueries.h"

namespace tessera::gui {

frmStockList::frmStockList(clsDBConnection& connection, Ui& ui, std::int32_t credType,
                           QWidget* parent)
    : QDialog(parent),
      connection_(connection),
      ui_(ui),
      credType_(credType),
      model_(new QStandardItemModel(this)),
      table_(new QTableView(this)) {
    setObjectName("frmStockList");
    // Only card stock starts the desk card reader, using the facility's settings.
    if (credType == kCredCard) StartDeskCardReaderOfSettings(connection.Facility(), ui);
    setWindowTitle(Q(Text(0, "Stock List") + " - " +
                     clsCredentialTypes().GetLocalName(static_cast<std::int16_t>(credType))));
    table_->setObjectName("tblStock");
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    // Sorting reorders the model's own rows, so they stop matching stock_ order; this is why
    // DeleteSelected looks records up by ID rather than by row.
    table_->setSortingEnabled(true);
    table_->horizontalHeader()->setStretchLastSection(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* add = buttons->addButton(Q(Text(0, "&Add")), QDialogButtonBox::ActionRole);
    QPushButton* remove = buttons->addButton(Q(Text(0, "&Delete")), QDialogButtonBox::ActionRole);
    add->setObjectName("cmdAdd");
    remove->setObjectName("cmdDelete");
    connect(add, &QPushButton::clicked, this, &frmStockList::Add);
    connect(remove, &QPushButton::clicked, this, &frmStockList::DeleteSelected);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(buttons);
    // Filling the rows first gives the table its contents before the window is sized.
    Refresh();
    // Room for a card's sixteen digits and its function without scrolling sideways.
    resize(fontMetrics().averageCharWidth() * 70, fontMetrics().height() * 25);
    RememberGeometry(*this);
}

int frmStockList::Rows() const { return model_->rowCount(); }

void frmStockList::Refresh() {
    // Cleared first so stock_ holds only the rows of this load.
    stock_.clear();
    GetStockCredentials(connection_, credType_, stock_);
    const clsFunctionTypes functions;
    // clear() also drops the header labels, so they are set again right after.
    model_->clear();
    model_->setHorizontalHeaderLabels({Q(Text(0, "Value")), Q(Text(0, "Function"))});
    for (const CredentialRecord& credential : stock_) {
        auto* value = new QStandardItem(Q(credential.Value));
        // The ID goes under the item's default data role, where DeleteSelected's data() call reads
        // it back.
        value->setData(credential.ID);
        model_->appendRow({value, new QStandardItem(Q(functions.GetLocalName(
                                      static_cast<std::int16_t>(credential.cFunction))))});
    }
    table_->resizeColumnsToContents();
}

void frmStockList::Add() {
    const auto value = ui_.InputBox(Text(0, "Enter the value of the credential to add to stock"),
                                    windowTitle().toStdString(), "");
    // Cancel (no value) and empty text both add nothing.
    if (value && !value->empty()) AddValue(*value);
}

bool frmStockList::AddValue(const std::string& value) {
    clsCredential credential;
    credential.cType = credType_;
    // New stock gets the list's type and the normal function, and its name is a single space.
    credential.cFunction = kFnNormal;
    credential.Value = value;
    credential.Name = " ";
    const bool saved = AddStockCredential(ui_, connection_, credential);
    if (saved) Refresh();
    return saved;
}

bool frmStockList::DeleteSelected() {
    // With single selection there is at most one selected row, and selectedRows() gives its column
    // 0 index, where the ID is kept.
    const QModelIndexList selected = table_->selectionModel()->selectedRows();
    if (selected.isEmpty()) return false;
    const std::int32_t id = model_->item(selected.front().row())->data().toInt();
    const auto found = std::find_if(stock_.begin(), stock_.end(),
                                    [id](const CredentialRecord& row) { return row.ID == id; });
    // An ID missing from stock_ deletes nothing and returns false.
    if (found == stock_.end()) return false;
    const bool deleted = DeleteStockCredential(ui_, connection_, *found);
    if (deleted) Refresh();
    return deleted;
}

}  // namespace tessera::gui
