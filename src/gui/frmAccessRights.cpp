/*
 * Shows credentials and doors in sorted tables read from the store, with the rights of whichever
 * door or credential was chosen last shown through RightsTableModel. Choosing a row in either list
 * calls ShowDoor or ShowCredential and retitles the rights label. Add, Delete and the two Copy
 * commands pass selected ids to the core's rules and then reload the rights model. The rights
 * columns are sized once, at construction, from the captions and the two lists, so both lists must
 * be loaded before SizeRightsColumns runs.
 */
#include "gui/frmAccessRights.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <algorithm>

#include "base/Texts.h"
#include "catalog/CredentialTypes.h"
#include "catalog/DeviceTypes.h"
#include "gui/DialogGeometry.h"
#include "gui/ListKeys.h"
#include "gui/QtText.h"
#include "gui/ReadOrTell.h"
#include "gui/RightsTableModel.h"
#include "gui/SortedTable.h"
#include "gui/TextRowsModel.h"
#include "gui/WholeColumns.h"
#include "gui/frmChooseFromList.h"
#include "model/AccessRightsRules.h"
#include "store/CredentialStore.h"
#include "store/DoorStore.h"
#include "store/PersonName.h"
#include "ui_frmAccessRights.h"

namespace tessera::gui {
namespace {

// Column order of the credential rows built in LoadCredentials; these values index both the
// model's columns and each row's Cells.
enum CredentialColumn { kCredentialType, kCredentialValue, kOwner };
enum DoorColumn { kDoorName, kLockType };

// Each selected view row is turned by SourceRow into a row of the model behind the view, so ids
// are read from the right entries whatever the sort.
std::vector<int> SelectedSourceRows(const QTableView& view) {
    std::vector<int> rows;
    for (const QModelIndex& index : view.selectionModel()->selectedRows())
        rows.push_back(SourceRow(view, index));
    return rows;
}

std::vector<std::int32_t> SelectedIds(const QTableView& view, const TextRowsModel& model) {
    std::vector<std::int32_t> ids;
    for (const int row : SelectedSourceRows(view)) ids.push_back(model.Id(row));
    return ids;
}

}  // namespace

frmAccessRights::frmAccessRights(clsFacility& /*facility*/, clsDBConnection& connection, Ui& ui,
                                 QWidget* parent)
    : QDialog(parent),
      form_(new ::Ui::frmAccessRights),
      connection_(connection),
      ui_(ui),
      credentials_(
          new TextRowsModel({Q(Text(0, "Type")), Q(Text(0, "Value")), Q(Text(0, "Owner"))}, this)),
      doors_(new TextRowsModel({Q(Text(0, "Door")), Q(Text(0, "Lock Type"))}, this)),
      rights_(new RightsTableModel(connection, ui, this)) {
    form_->setupUi(this);
    RememberGeometry(*this, FirstSize::kHalfScreen);
    SetCaptions();
    // The credential list starts sorted by owner; its proxy is kept so the filter box can drive
    // it.
    filteredCredentials_ = ShowSorted(*form_->tblCredentials, *credentials_, kOwner);
    // A key column of -1 makes the filter match text in any column, so typing part of a type, a
    // value or an owner narrows the list.
    filteredCredentials_->setFilterKeyColumn(-1);
    ShowSorted(*form_->tblDoors, *doors_, kDoorName);
    ShowSorted(*form_->tblRights, *rights_, -1);
    LoadCredentials();
    LoadDoors();
    // Both lists must be loaded first, since the detail column is sized from their owner and lock
    // type columns.
    SizeRightsColumns();
    // Only the splitter's second pane has a stretch factor, so it takes all the extra space when
    // the window grows.
    form_->splRights->setStretchFactor(1, 1);
    connect(form_->txtFilter, &QLineEdit::textChanged, filteredCredentials_,
            &QSortFilterProxyModel::setFilterFixedString);
    // A click shows the rights again after the other list was chosen; the model skips a read
    // of what it already shows.
    connect(form_->tblDoors->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &frmAccessRights::DoorChosen);
    connect(form_->tblDoors, &QTableView::clicked, this, &frmAccessRights::DoorChosen);
    connect(form_->tblCredentials->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &frmAccessRights::CredentialChosen);
    connect(form_->tblCredentials, &QTableView::clicked, this, &frmAccessRights::CredentialChosen);
    connect(form_->cmdAdd, &QPushButton::clicked, this, &frmAccessRights::Add);
    connect(form_->cmdDelete, &QPushButton::clicked, this, &frmAccessRights::Delete);
    connect(form_->cmdCopyByDoor, &QPushButton::clicked, this, &frmAccessRights::CopyByDoor);
    connect(form_->cmdCopyByCredential, &QPushButton::clicked, this,
            &frmAccessRights::CopyByCredential);
    connect(form_->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    FindKeyFocuses(*this, *form_->txtFilter);
    NewKeyClicks(*this, *form_->cmdAdd);
    DeleteKeyClicks(*form_->tblRights, *form_->cmdDelete);
}

frmAccessRights::~frmAccessRights() = default;

bool frmAccessRights::Open(clsFacility& facility, clsDBConnection& connection, Ui& ui,
                           QWidget* parent) {
    // When the core finds nothing to give rights to, it has already shown its message and the
    // window is never built.
    if (!CheckRightsCanBeAssigned(connection, ui)) return false;
    frmAccessRights window(facility, connection, ui, parent);
    window.exec();
    return true;
}

void frmAccessRights::SetCaptions() {
    // One Alt letter per list and button; C is left to the Close button of some desktops.
    setWindowTitle(Q(Text(0, "Access Rights")));
    form_->lblCredentials->setText(Q(Text(0, "Cr&edentials")));
    form_->lblDoors->setText(Q(Text(0, "D&oors")));
    form_->lblFilter->setText(Q(Text(0, "&Filter:")));
    form_->lblRights->setText(Q(Text(0, "Choose a door or a credential to see its &rights.")));
    form_->cmdAdd->setText(Q(Text(0, "&Add")));
    form_->cmdDelete->setText(Q(Text(0, "&Delete")));
    form_->cmdCopyByDoor->setText(Q(Text(0, "Co&py by Door")));
    form_->cmdCopyByCredential->setText(Q(Text(0, "Cop&y by Credential")));
}

void frmAccessRights::LoadCredentials() {
    std::vector<CredentialRecord> held;
    ReadOrTell(ui_, CredentialStore(connection_).GetCredentials(held));
    const clsCredentialTypes types;
    std::vector<TextRowsModel::Row> rows;
    rows.reserve(held.size());
    for (const CredentialRecord& credential : held) {
        // Each row keeps the credential ID beside its cells, so a selection maps back to an id
        // however the table is sorted.
        rows.push_back({credential.ID,
                        {Q(types.GetLocalName(static_cast<std::int16_t>(credential.cType))),
                         Q(credential.Value),
                         Q(PersonDisplayName(credential.OwnersLastName, credential.OwnersFirstName,
                                             credential.OwnersMiddleInitial))}});
    }
    credentials_->SetRows(std::move(rows));
    KeepColumnsWhole(*form_->tblCredentials);
}

void frmAccessRights::LoadDoors() {
    std::vector<DeviceRecord> devices;
    ReadOrTell(ui_, DoorStore(connection_).GetAllDevices(devices));
    const clsDeviceTypes types;
    std::vector<TextRowsModel::Row> rows;
    rows.reserve(devices.size());
    for (const DeviceRecord& door : devices)
        rows.push_back({door.ID, {Q(door.Name), Q(types.GetLocalName(door.DevType))}});
    doors_->SetRows(std::move(rows));
    KeepColumnsWhole(*form_->tblDoors);
}

// Sized once from the captions and the two lists above, never from the rights, so that showing
// a door with a thousand rights measures nothing. The detail is an owner or a lock type, which
// the lists above have measured.
void frmAccessRights::SizeRightsColumns() {
    QHeaderView* header = form_->tblRights->horizontalHeader();
    header->resizeSection(RightsTableModel::kSubject,
                          fontMetrics().horizontalAdvance("iButton 0000000000000000") + 16);
    const QAbstractItemView* credentials = form_->tblCredentials;
    const QAbstractItemView* doors = form_->tblDoors;
    header->resizeSection(RightsTableModel::kDetail,
                          std::max({header->sectionSizeHint(RightsTableModel::kDetail),
                                    credentials->sizeHintForColumn(kOwner),
                                    doors->sizeHintForColumn(kLockType)}));
    // A zone column must fit a check box: the style's indicator width plus four of its focus-frame
    // margins.
    const int checkWidth = style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                           4 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin);
    for (int column = RightsTableModel::kFirstZone; column < RightsTableModel::kColumns; ++column) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        // Each zone column keeps a fixed width, the wider of its caption's hint and the check box.
        header->resizeSection(column, std::max(header->sectionSizeHint(column), checkWidth));
    }
    // The minimum width is taken while every section still has its set size; only afterwards does
    // the detail column stretch over whatever the window adds.
    form_->tblRights->setMinimumWidth(WidthForColumns(*form_->tblRights, header->length()));
    header->setSectionResizeMode(RightsTableModel::kDetail, QHeaderView::Stretch);
}

void frmAccessRights::DoorChosen() {
    const QModelIndex current = form_->tblDoors->currentIndex();
    // An invalid current index, as in an empty list, leaves the rights table as it was.
    if (!current.isValid()) return;
    const int row = SourceRow(*form_->tblDoors, current);
    rights_->ShowDoor(doors_->Id(row));
    const QStringList& door = doors_->Cells(row);
    // The caption keeps its &R letter while naming the door and its lock type in parentheses.
    form_->lblRights->setText(Q(Text(0, "&Rights at ")) + Literal(door[kDoorName]) + " (" +
                              Literal(door[kLockType]) + ")");
}

void frmAccessRights::CredentialChosen() {
    const QModelIndex current = form_->tblCredentials->currentIndex();
    if (!current.isValid()) return;
    const int row = SourceRow(*form_->tblCredentials, current);
    rights_->ShowCredential(credentials_->Id(row));
    const QStringList& credential = credentials_->Cells(row);
    form_->lblRights->setText(Q(Text(0, "&Rights of ")) + Literal(credential[kCredentialType]) +
                              " " + Literal(credential[kCredentialValue]) + " (" +
                              Literal(credential[kOwner]) + ")");
}

std::optional<std::int32_t> frmAccessRights::Current(const QTableView& view,
                                                     const TextRowsModel& rows) {
    // A source must be both current and selected; a current row the user has deselected does not
    // count.
    const QModelIndex current = view.currentIndex();
    if (current.isValid() && view.selectionModel()->isSelected(current))
        return rows.Id(SourceRow(view, current));
    return std::nullopt;
}

void frmAccessRights::Add() {
    // All selected rows of both lists go to AddAccessRights; at least one of each is needed before
    // the core is called.
    const auto credentials = SelectedIds(*form_->tblCredentials, *credentials_);
    const auto doors = SelectedIds(*form_->tblDoors, *doors_);
    if (credentials.empty() || doors.empty()) {
        ui_.Message(Text(0, "Select one or more credentials and one or more doors"),
                    Text(0, "No Selection Made"));
        return;
    }
    AddAccessRights(credentials, doors, connection_, ui_);
    rights_->Reload();
}

void frmAccessRights::Delete() {
    std::vector<std::pair<std::int32_t, std::int32_t>> chosen;
    for (const int row : SelectedSourceRows(*form_->tblRights))
        chosen.emplace_back(rights_->Right(row).CredID, rights_->Right(row).doorID);
    if (chosen.empty()) {
        ui_.Message(Text(0, "Select the access rights to delete"), Text(0, "No Selection Made"));
        return;
    }
    DeleteAccessRights(chosen, connection_, ui_);
    rights_->Reload();
}

// The other rows of the list to copy to; none when nothing was chosen.
std::vector<std::int32_t> frmAccessRights::ChooseTargets(const QString& title,
                                                         const TextRowsModel& rows,
                                                         std::int32_t source) {
    QStringList captions;
    std::vector<std::int32_t> ids;
    for (int row = 0; row < rows.rowCount(); ++row) {
        // The source is left out so rights are never copied onto it; ids stays parallel to
        // captions.
        if (rows.Id(row) == source) continue;
        captions << rows.Cells(row).join("  ");
        ids.push_back(rows.Id(row));
    }
    std::vector<std::int32_t> targets;
    for (const int chosen :
         frmChooseFromList::ChooseMany(title, captions, "lstTargets", Q(Text(0, "&Copy")), this)) {
        // Chosen rows index the caption list, and so ids: with ids 5, 7 and 9 and source 7, the
        // list holds 5 and 9, and chosen row 1 gives 9.
        targets.push_back(ids[static_cast<std::size_t>(chosen)]);
    }
    return targets;
}

void frmAccessRights::CopyByDoor() {
    const auto source = Current(*form_->tblDoors, *doors_);
    if (!source) {
        ui_.Message(Text(0, "Select the door whose access rights to copy"),
                    Text(0, "No Selection Made"));
        return;
    }
    const auto targets = ChooseTargets(Q(Text(0, "Copy Access Rights to Doors")), *doors_, *source);
    // Cancel, an empty choice or a list with no other rows ends here, without calling the core.
    if (targets.empty()) return;
    CopyAccessRightsByDoor(*source, targets, connection_, ui_);
    rights_->Reload();
}

void frmAccessRights::CopyByCredential() {
    const auto source = Current(*form_->tblCredentials, *credentials_);
    if (!source) {
        ui_.Message(Text(0, "Select the credential whose access rights to copy"),
                    Text(0, "No Selection Made"));
        return;
    }
    const auto targets =
        ChooseTargets(Q(Text(0, "Copy Access Rights to Credentials")), *credentials_, *source);
    if (targets.empty()) return;
    CopyAccessRightsByCredential(*source, targets, connection_, ui_);
    rights_->Reload();
}

}  // namespace tessera::gui
