#pragma once
// The doors window: every door with its lock type, group, programming state and dates, with
// add, edit and delete.

#include <QDialog>
#include <optional>

#include "platform/Ui.h"
#include "store/DBConnection.h"

class QTableView;

namespace tessera::gui {

class DoorsTableModel;

class frmDoors : public QDialog {
    Q_OBJECT
public:
    frmDoors(clsFacility& facility, clsDBConnection& connection, Ui& ui, QWidget* parent = nullptr);

    int Rows() const;
    // Selects the door of the row, as a click does.
    void SelectRow(int row);
    // False when nothing was deleted (no selection, the question answered No, a failure).
    bool DeleteSelected();

private:
    void Refresh();
    void Edit(std::int32_t DoorNumber);
    std::optional<std::int32_t> Selected();

    clsFacility& facility_;
    clsDBConnection& connection_;
    Ui& ui_;
    DoorsTableModel* doors_;
    QTableView* table_;
};

}  // namespace tessera::gui
