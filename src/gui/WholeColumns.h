#pragma once
// Tables whose columns are never cut: each column as wide as its header and its cells, and the
// table never narrower than its columns. The last column takes any room left over.

class QTableView;

namespace tessera::gui {

// Measures the rows the table holds now; call again after a reload.
void KeepColumnsWhole(QTableView& table);

// The width a table needs to show columns of this total width whole: its frame and the room of
// a vertical scroll bar added.
int WidthForColumns(const QTableView& table, int columns);

}  // namespace tessera::gui
