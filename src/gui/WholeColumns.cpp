/*
 * Fixes a table's minimum width to its content-sized columns, then lets the last column stretch
 * into any extra room.
 */
#include "gui/WholeColumns.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace tessera::gui {

void KeepColumnsWhole(QTableView& table) {
    QHeaderView& header = *table.horizontalHeader();
    header.setStretchLastSection(false);  // else the measured length holds the stretch
    table.resizeColumnsToContents();
    table.setMinimumWidth(WidthForColumns(table, header.length()));
    header.setStretchLastSection(true);
}

int WidthForColumns(const QTableView& table, int columns) {
    // Room for the scroll bar is kept even when none is shown: 400 pixels of columns, a 1-pixel
    // frame and a 16-pixel bar give 418.
    return columns + 2 * table.frameWidth() + table.verticalScrollBar()->sizeHint().width();
}

}  // namespace tessera::gui
