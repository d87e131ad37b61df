#include "gui/frmDoors.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "base/Texts.h"
#include "gui/DialogGeometry.h"
#include "gui/DoorsTableModel.h"
#include "gui/NamedWidgets.h"
#include "gui/QtText.h"
#include "gui/frmDoor.h"
#include "model/Device.h"
#include "model/DoorStatus.h"

namespace tessera::gui {

frmDoors::frmDoors(clsFacility& facility, clsDBConnection& connection, Ui& ui, QWidget* parent)
    : QDialog(parent),
      facility_(facility),
      connection_(connection),
      ui_(ui),
      doors_(new DoorsTableModel(this)),
      table_(new QTableView(this)) {
    setObjectName("frmDoors");
    setWindowTitle(Q(Text(0, "Doors")));
    table_->setObjectName("tblDoors");
    table_->setModel(doors_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(AddButton(buttons, "cmdAdd", Text(0, "&Add")), &QPushButton::clicked, this,
            [this] { Edit(0); });
    connect(AddButton(buttons, "cmdEdit", Text(0, "&Edit")), &QPushButton::clicked, this, [this] {
        if (const auto door = Selected()) Edit(*door);
    });
    connect(AddButton(buttons, "cmdDelete", Text(0, "&Delete")), &QPushButton::clicked, this,
            &frmDoors::DeleteSelected);
    connect(table_, &QTableView::doubleClicked, this, [this] {
        if (const auto door = Selected()) Edit(*door);
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(buttons);
    resize(900, 480);
    RememberGeometry(*this);
    Refresh();
}

int frmDoors::Rows() const { return doors_->rowCount(); }

void frmDoors::SelectRow(int row) { table_->selectRow(row); }

// The transfer tool's log first tells which doors it has programmed since the last look.
void frmDoors::Refresh() {
    clsDoorStatus status;
    status.SetDBConnection(connection_);
    status.UpdateDoorProgrammedStatus();
    std::vector<DeviceRecord> doors;
    if (const Status read = connection_.GetAllDevices(doors); read != kSuccess)
        ui_.Message(ErrorText(read), Text(0, "Unable to Read Doors"), Icon::Critical);
    doors_->SetDoors(std::move(doors));
    table_->resizeColumnsToContents();
}

std::optional<std::int32_t> frmDoors::Selected() {
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    if (!rows.isEmpty()) return doors_->Door(rows.front().row()).ID;
    ui_.Message(Text(0, "Select a door from the list"), Text(0, "No Selection Made"));
    return std::nullopt;
}

void frmDoors::Edit(std::int32_t DoorNumber) {
    if (frmDoor::Edit(facility_, connection_, ui_, DoorNumber, this)) Refresh();
}

bool frmDoors::DeleteSelected() {
    const auto door = Selected();
    if (!door) return false;
    const Status deleted = DeleteDoorAsking(*door, connection_, facility_, ui_);
    if (deleted == 0) return false;
    if (deleted != kSuccess)
        ui_.Message(ErrorText(deleted), Text(0, "Unable to Delete"), Icon::Critical);
    Refresh();
    return deleted == kSuccess;
}

}  // namespace tessera::gui
