#pragma once
// Lets a person choose which columns of a table to show: a menu with one check per column,
// opened from the table's header (right click) or from a "Columns" button. The choice is kept
// in the settings under the key and applies again at the next start.

#include <QString>

class QTableView;
class QPushButton;

namespace tessera::gui {

// Call after the table has its model. The button belongs to the caller's layout.
QPushButton* ColumnMenuButton(QTableView& table, const QString& key);

}  // namespace tessera::gui
