#pragma once
// The doors window: every door with its lock type, group, programming state and dates, sorted
// by the clicked header and narrowed by typed name, with add, edit and delete.

#include <QDialog>
#include <optional>

#include "platform/Ui.h"
#include "store/DBConnection.h"

class QLineEdit;
class QSortFilterProxyModel;
class QTableView;

namespace tessera::gui {

class DoorsTableModel;

class frmDoors : public QDialog {
    Q_OBJECT
public:
    frmDoors(clsFacility& facility, clsDBConnection& connection, Ui& ui, QWidget* parent = nullptr);

    // Wide enough for every column, where the screen allows it.
    QSize sizeHint() const override;

    int Rows() const;
    // Selects the door of the row as shown, as a click does.
    void SelectRow(int row);
    // False when nothing was deleted (no selection, the question answered No, a failure).
    bool DeleteSelected();

private:
    QLayout* SearchRow();
    QWidget* Commands();
    void Refresh();
    void Edit(std::int32_t DoorNumber);
    std::optional<std::int32_t> Selected();

    clsFacility& facility_;
    clsDBConnection& connection_;
    Ui& ui_;
    DoorsTableModel* doors_;
    QTableView* table_;
    QSortFilterProxyModel* shown_;
    QLineEdit* search_;
};

}  // namespace tessera::gui
