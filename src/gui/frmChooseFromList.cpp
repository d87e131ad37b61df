/*
 * A list dialog for choosing one row or several. Choose and ChooseMany build it, return nothing at
 * once when there are no rows, and after OK give row indexes into the list they were passed. The
 * action button takes the given caption or is a standard OK, and a double-click also accepts.
 */
#include "gui/frmChooseFromList.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tessera::gui {

frmChooseFromList::frmChooseFromList(const QString& title, const QStringList& rows,
                                     const QString& listName, const QString& action,
                                     QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
    setWindowTitle(title);
    list_->setObjectName(listName);
    list_->addItems(rows);
    // Row 0 starts current, so OK without a click chooses the first row.
    list_->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton* choose = action.isEmpty()
                              ? buttons->addButton(QDialogButtonBox::Ok)
                              : buttons->addButton(action, QDialogButtonBox::AcceptRole);
    choose->setObjectName("cmdAction");
    choose->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
}

std::optional<int> frmChooseFromList::ChosenRow() const {
    const int row = list_->currentRow();
    // currentRow gives -1 when there is no current row.
    if (row < 0) return std::nullopt;
    return row;
}

void frmChooseFromList::AllowMany() {
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Clears the row selected by setCurrentRow(0), so nothing is chosen until the user picks.
    list_->clearSelection();
}

std::vector<int> frmChooseFromList::ChosenRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : list_->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // Sorted because selectedRows follows the order of selection: rows 3 then 1 come back as 1, 3.
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::optional<int> frmChooseFromList::Choose(const QString& title, const QStringList& rows,
                                             const QString& listName, const QString& action,
                                             QWidget* parent) {
    // An empty list returns without ever showing a window.
    if (rows.isEmpty()) return std::nullopt;
    frmChooseFromList window(title, rows, listName, action, parent);
    if (window.exec() != QDialog::Accepted) return std::nullopt;
    return window.ChosenRow();
}

std::vector<int> frmChooseFromList::ChooseMany(const QString& title, const QStringList& rows,
                                               const QString& listName, const QString& action,
                                               QWidget* parent) {
    if (rows.isEmpty()) return {};
    frmChooseFromList window(title, rows, listName, action, parent);
    window.AllowMany();
    if (window.exec() != QDialog::Accepted) return {};
    return window.ChosenRows();
}

}  // namespace tessera::gui
