/*
 * Lists one person's issued credential history in a read-only table. The constructor reads the
 * records for the user number through the connection and turns each into a row of six text cells.
 * It then sizes the window and remembers its geometry. Rows and Cell read the model back, so the
 * table's contents can be checked without going through the view.
 */
#include "gui/frmCredentialHistory.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "base/Texts.h"
#include "catalog/CredentialTypes.h"
#include "catalog/FunctionTypes.h"
#include "gui/DialogGeometry.h"
#include "gui/QtText.h"
#include "model/PersonHistory.h"

namespace tessera::gui {
namespace {

QList<QStandardItem*> RowItems(const CredentialHistoryRecord& row) {
    // The cells follow the header order set in the constructor: the date column joins the short
    // date and the long time of one timestamp, and the type and function codes become their local
    // names.
    const std::string cells[] = {
        ShortDate(row.Date) + " " + LongTime(row.Date),
        clsCredentialTypes().GetLocalName(static_cast<std::int16_t>(row.CredType)),
        clsFunctionTypes().GetLocalName(static_cast<std::int16_t>(row.Function)),
        row.CredValue,
        row.PlusPin,
        HistoryHolder(row),
    };
    QList<QStandardItem*> items;
    // appendRow hands these items to the model, which then owns them.
    for (const std::string& cell : cells) items.append(new QStandardItem(Q(cell)));
    return items;
}

}  // namespace

frmCredentialHistory::frmCredentialHistory(clsDBConnection& connection, std::int32_t userNumber,
                                           const std::string& personName, QWidget* parent)
    : QDialog(parent), model_(new QStandardItemModel(this)) {
    setObjectName("frmCredentialHistory");
    setWindowTitle(Q(Text(0, "Issued Credential History") + " - " + personName));
    model_->setHorizontalHeaderLabels({Q(Text(0, "Date")), Q(Text(0, "Type")),
                                       Q(Text(0, "Function")), Q(Text(0, "Value")),
                                       Q(Text(0, "Plus PIN")), Q(Text(0, "Holder"))});
    std::vector<CredentialHistoryRecord> rows;
    // Whatever the read leaves in rows is shown; an empty vector gives a table with headers only.
    GetPersonCredentialHistory(connection, userNumber, rows);
    for (const auto& row : rows) model_->appendRow(RowItems(row));
    auto* table = new QTableView(this);
    table->setModel(model_);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setAlternatingRowColors(true);
    table->horizontalHeader()->setStretchLastSection(true);
    table->resizeColumnsToContents();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table);
    layout->addWidget(buttons);
    // The starting size follows the font: 110 average character widths wide and 20 line heights
    // high.
    resize(fontMetrics().averageCharWidth() * 110, fontMetrics().height() * 20);
    RememberGeometry(*this);
}

int frmCredentialHistory::Rows() const { return model_->rowCount(); }

QString frmCredentialHistory::Cell(int row, int column) const {
    // Holds only for a row below Rows() and a column from 0 to 5; outside these, item() gives
    // null.
    return model_->item(row, column)->text();
}

}  // namespace tessera::gui
