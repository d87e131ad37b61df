/*
 * Serves text rows, each with a record number, to Qt views as a flat read-only table. SetRows
 * replaces every row at once, and the views then fetch the rows again.
 */
#include "gui/TextRowsModel.h"

namespace tessera::gui {

TextRowsModel::TextRowsModel(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent), headers_(std::move(headers)) {}

void TextRowsModel::SetRows(std::vector<Row> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

// at() throws std::out_of_range for a row outside the list, and Cells does the same.
std::int32_t TextRowsModel::Id(int row) const { return rows_.at(static_cast<std::size_t>(row)).id; }

const QStringList& TextRowsModel::Cells(int row) const {
    return rows_.at(static_cast<std::size_t>(row)).cells;
}

int TextRowsModel::rowCount(const QModelIndex& parent) const {
    // A valid parent gets no rows, which keeps the model a flat table rather than a tree.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TextRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant TextRowsModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    // A row with fewer cells than headers shows empty text in the missing columns, because value()
    // returns an empty string past the end.
    return Cells(index.row()).value(index.column());
}

QVariant TextRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    return headers_.value(section);
}

}  // namespace tessera::gui
