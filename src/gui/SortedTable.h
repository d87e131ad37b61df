#pragma once
// A table shown through a proxy sorted by the clicked header, and filtered by typed text when a
// window offers a search field.

#include <QModelIndex>

class QAbstractItemModel;
class QSortFilterProxyModel;
class QTableView;

namespace tessera::gui {

// Column -1 keeps the model's own order until a header is clicked.
QSortFilterProxyModel* ShowSorted(QTableView& view, QAbstractItemModel& model, int column);

// The model's row of a row the sorted view shows.
int SourceRow(const QTableView& view, const QModelIndex& index);

}  // namespace tessera::gui
