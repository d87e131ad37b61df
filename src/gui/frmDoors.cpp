/*
 * Lists every door from the door store in a read-only table, through a sorting proxy that
 * ShowSorted puts between the model and the table, filtered on the name column by the search
 * field. Refresh is the only path that fills the model: it updates each door's programmed state,
 * reads all devices and replaces the model's rows with them. Add, Edit, double-click and Delete go
 * through Selected and Edit or DeleteSelected. The table is reloaded from the store after a
 * change, never patched: Edit reloads when the door window reports a change, and a delete reloads
 * on any nonzero status.
 */
#include "gui/frmDoors.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include "base/Texts.h"
#include "gui/ColumnMenu.h"
#include "gui/DialogGeometry.h"
#include "gui/DoorsTableModel.h"
#include "gui/ListKeys.h"
#include "gui/QtText.h"
#include "gui/SortedTable.h"
#include "gui/Widgets.h"
#include "gui/frmDoor.h"
#include "model/Device.h"
#include "model/DoorStatus.h"
#include "store/DoorStore.h"

namespace tessera::gui {

frmDoors::frmDoors(clsFacility& facility, clsDBConnection& connection, Ui& ui, QWidget* parent)
    : QDialog(parent),
      facility_(facility),
      connection_(connection),
      ui_(ui),
      doors_(new DoorsTableModel(this)),
      table_(Named(new QTableView(this), "tblDoors")),
      search_(NamedEdit(this, "txtSearch", {})) {
    setObjectName("frmDoors");
    setWindowTitle(Q(Text(0, "Doors")));
    // ShowSorted returns the proxy it installs, so shown_ exists only after this line, and the
    // connect below depends on it. Sorting reads the model's kSortRole data instead of the shown
    // text.
    shown_ = ShowSorted(*table_, *doors_, DoorsTableModel::kName);
    shown_->setSortRole(DoorsTableModel::kSortRole);
    shown_->setFilterKeyColumn(DoorsTableModel::kName);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    search_->setClearButtonEnabled(true);
    // Fixed-string filtering keeps the rows whose name contains the typed text literally, with no
    // wildcards. An empty field shows every row.
    connect(search_, &QLineEdit::textChanged, shown_, &QSortFilterProxyModel::setFilterFixedString);
    // A double-click has already selected its row, so Selected finds that door without asking the
    // user to choose one.
    connect(table_, &QTableView::doubleClicked, this, [this] {
        if (const auto door = Selected()) Edit(*door);
    });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(SearchRow());
    layout->addWidget(table_);
    layout->addWidget(Commands());
    // Refresh resizes the columns to the doors before RememberGeometry runs, so sizeHint already
    // measures the filled columns.
    Refresh();
    RememberGeometry(*this, FirstSize::kHalfScreen);
}

QLayout* frmDoors::SearchRow() {
    auto* label = Named(new QLabel(Q(Text(0, "&Search:")), this), "lblSearch");
    label->setBuddy(search_);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(search_, 1);
    // objectName was set in the constructor before SearchRow is called, so the column menu is
    // keyed by "frmDoors".
    row->addWidget(ColumnMenuButton(*table_, objectName()));
    FindKeyFocuses(*this, *search_);
    return row;
}

QWidget* frmDoors::Commands() {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* add = AddButton(buttons, "cmdAdd", Text(0, "&Add"));
    QPushButton* edit = AddButton(buttons, "cmdEdit", Text(0, "&Edit"));
    QPushButton* remove = AddButton(buttons, "cmdDelete", Text(0, "&Delete"));
    // Door number 0 opens the door window with no existing door, which is how a new door is added.
    connect(add, &QPushButton::clicked, this, [this] { Edit(0); });
    connect(edit, &QPushButton::clicked, this, [this] {
        if (const auto door = Selected()) Edit(*door);
    });
    connect(remove, &QPushButton::clicked, this, &frmDoors::DeleteSelected);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    NewKeyClicks(*this, *add);
    DeleteKeyClicks(*table_, *remove);
    return buttons;
}

QSize frmDoors::sizeHint() const {
    // The width covers the header's full length, both table frames and a vertical scroll bar, plus
    // the layout margins. For example, a 600 px header, 1 px frames, a 17 px scroll bar and 11 px
    // margins give 600+2+17+11+11 = 641. The height stays the dialog's own hint, since expandedTo
    // keeps the larger value of each dimension and the height asked for is 0.
    const QMargins margins = layout()->contentsMargins();
    const int columns = table_->horizontalHeader()->length() + 2 * table_->frameWidth() +
                        table_->verticalScrollBar()->sizeHint().width();
    return QDialog::sizeHint().expandedTo({margins.left() + columns + margins.right(), 0});
}

int frmDoors::Rows() const { return shown_->rowCount(); }

void frmDoors::SelectRow(int row) { table_->selectRow(row); }

// The transfer tool's log first tells which doors it has programmed since the last look.
void frmDoors::Refresh() {
    UpdateDoorProgrammedStatus(connection_);
    std::vector<DeviceRecord> doors;
    // On a failed read the error is shown, but the vector is still handed to the model, so the
    // table shows whatever the read left in it.
    if (const Status read = DoorStore(connection_).GetAllDevices(doors); read != kSuccess)
        ui_.Message(ErrorText(read), Text(0, "Unable to Read Doors"), Icon::Critical);
    doors_->SetDoors(std::move(doors));
    table_->resizeColumnsToContents();
}

std::optional<std::int32_t> frmDoors::Selected() {
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    // The selection holds proxy indexes. SourceRow maps the row back to the model, so a sorted or
    // filtered view still yields the door that was clicked.
    if (!rows.isEmpty()) return doors_->Door(SourceRow(*table_, rows.front())).ID;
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
    // A zero status ends the delete silently, with no message and no reload. Any other status that
    // is not success is reported, and the table is still reloaded.
    if (deleted == 0) return false;
    if (deleted != kSuccess)
        ui_.Message(ErrorText(deleted), Text(0, "Unable to Delete"), Icon::Critical);
    Refresh();
    return deleted == kSuccess;
}

}  // namespace tessera::gui
