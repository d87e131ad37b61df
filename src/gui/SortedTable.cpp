/*
 * Puts a model behind a case-insensitive sorting and filtering proxy that the view owns, and maps
 * rows of the sorted view back to the model.
 */
#include "gui/SortedTable.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTableView>

namespace tessera::gui {

QSortFilterProxyModel* ShowSorted(QTableView& view, QAbstractItemModel& model, int column) {
    auto* proxy = new QSortFilterProxyModel(&view);
    proxy->setSourceModel(&model);
    proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
    proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    view.setModel(proxy);
    view.horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
    view.setSortingEnabled(true);
    // Rows of one fixed height are laid out without measuring each of them.
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are one and a half font lines high, so a 14-pixel line gives rows of 21.
    view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() * 3 / 2);
    return proxy;
}

int SourceRow(const QTableView& view, const QModelIndex& index) {
    // The cast holds only while the view's model is the proxy that ShowSorted set.
    return static_cast<const QSortFilterProxyModel*>(view.model())->mapToSource(index).row();
}

}  // namespace tessera::gui
