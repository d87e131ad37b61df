/*
 * Shows the access rights of one door or one credential as the table rows, with the first two
 * columns naming the other side and eight check columns for time zones. ShowDoor and
 * ShowCredential choose what is read; Reload fills rights_ from the store and resets the model.
 * setData sends a toggled cell through SetRightTimeZones and re-reads the right, so each row
 * mirrors what is stored. The lock types decide which zone cells can be checked.
 */
#include "gui/RightsTableModel.h"

#include "base/Texts.h"
#include "gui/QtText.h"
#include "model/AccessRightsRules.h"
#include "store/AccessRightStore.h"
#include "store/ScheduleStore.h"

namespace tessera::gui {

RightsTableModel::RightsTableModel(clsDBConnection& connection, Ui& ui, QObject* parent)
    : QAbstractTableModel(parent), connection_(connection), ui_(ui) {
    // Columns count zones from 0 and the store from 1. A zone that cannot be read keeps an empty
    // name, so its header has an empty tooltip.
    for (int zone = 0; zone < kTimeZones; ++zone) {
        TimeZoneRecord timeZone;
        if (ScheduleStore(connection_).GetTimeZone(zone + 1, timeZone) == kSuccess)
            zoneNames_[static_cast<std::size_t>(zone)] = Q(timeZone.Name);
    }
}

Status RightsTableModel::ShowDoor(std::int32_t door) { return Show(Showing::kDoor, door); }

Status RightsTableModel::ShowCredential(std::int32_t credential) {
    return Show(Showing::kCredential, credential);
}

Status RightsTableModel::Show(Showing showing, std::int32_t id) {
    // showing_ starts as kNothing, so the first call always reads. The same door or credential
    // asked again reads nothing and reports success.
    if (showing == showing_ && id == shownId_) return kSuccess;
    showing_ = showing;
    shownId_ = id;
    return Reload();
}

// With nothing shown, read stays empty and the status is success. The model is reset whatever the
// status, so a failed read still shows what read holds, and the caller gets the status to report.
Status RightsTableModel::Reload() {
    std::vector<clsAccessRight> read;
    Status status = kSuccess;
    if (showing_ == Showing::kDoor)
        status = AccessRightStore(connection_).GetRightsByDoor(read, shownId_);
    if (showing_ == Showing::kCredential)
        status = AccessRightStore(connection_).GetRightsByCredential(read, shownId_);
    beginResetModel();
    rights_ = std::move(read);
    endResetModel();
    return status;
}

// at() throws for a row outside rights_ rather than reading past it.
const clsAccessRight& RightsTableModel::Right(int row) const {
    return rights_.at(static_cast<std::size_t>(row));
}

int RightsTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rights_.size());
}

int RightsTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QString RightsTableModel::SubjectText(const clsAccessRight& right) const {
    if (showing_ == Showing::kCredential) return Q(right.DoorName);
    // Rights of a door name the credential by its type's local name and its value, for example a
    // type name, a space, then the value.
    return Q(credentialTypes_.GetLocalName(static_cast<std::int16_t>(right.CredentialType)) + " " +
             right.CredentialValue);
}

QString RightsTableModel::DetailText(const clsAccessRight& right) const {
    if (showing_ == Showing::kCredential) return Q(lockTypes_.GetLocalName(right.DoorType));
    return Q(right.PersonFullName);
}

// Mechanical rights follow from keys: their cells stay live so that the core says why they
// cannot be changed.
bool RightsTableModel::Offered(const clsAccessRight& right, int zone) const {
    // A lock type with 4 zones offers zone columns 0 to 3 and leaves 4 to 7 unchecked-only;
    // mechanical doors offer all eight.
    return right.DoorType == kMechanical || zone < lockTypes_.GetMaxTotalTimeZones(right.DoorType);
}

QVariant RightsTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const clsAccessRight& right = Right(index.row());
    if (index.column() >= kFirstZone) {
        if (role != Qt::CheckStateRole) return {};
        const auto zone = static_cast<std::size_t>(index.column() - kFirstZone);
        // A time zone string shorter than the zone reads as unchecked: with "101", zone 0 and zone
        // 2 are on and zones 3 to 7 are off.
        const bool on = zone < right.timeZone.size() && right.timeZone[zone] == '1';
        return on ? Qt::Checked : Qt::Unchecked;
    }
    if (role != Qt::DisplayRole) return {};
    return index.column() == kSubject ? SubjectText(right) : DetailText(right);
}

Qt::ItemFlags RightsTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Subject and detail cells are read-only: they are never user-checkable and setData refuses
    // them.
    if (index.column() < kFirstZone) return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const bool offered = Offered(Right(index.row()), index.column() - kFirstZone);
    return offered ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
                   : Qt::ItemIsSelectable;
}

bool RightsTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() < kFirstZone) return false;
    return SetZone(index.row(), index.column() - kFirstZone,
                   value.value<Qt::CheckState>() == Qt::Checked);
}

bool RightsTableModel::SetZone(int row, int zone, bool on) {
    clsAccessRight& right = rights_.at(static_cast<std::size_t>(row));
    std::string zones = right.timeZone;
    // The stored string is padded with '0' or cut to exactly eight zones before one is set: "1"
    // becomes "10000000", and turning zone 2 on gives "10100000".
    zones.resize(kTimeZones, '0');
    zones[static_cast<std::size_t>(zone)] = on ? '1' : '0';
    const Status saved = SetRightTimeZones(right.CredID, right.doorID, zones, connection_, ui_);
    // The stored right is what the row shows, whatever the rule decided; one the rule removed
    // is not found, and the row keeps what it showed.
    static_cast<void>(AccessRightStore(connection_).GetAccessRight(right));
    // The whole zone range is reported changed, because the rule may have changed zones other than
    // the one toggled.
    emit dataChanged(index(row, kFirstZone), index(row, kColumns - 1), {Qt::CheckStateRole});
    return saved == kSuccess;
}

QVariant RightsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (section >= kFirstZone) {
        const auto zone = static_cast<std::size_t>(section - kFirstZone);
        // Zone headers count from 1 to match the store's numbering; their tooltip is the name read
        // in the constructor.
        if (role == Qt::DisplayRole) return QString::number(section - kFirstZone + 1);
        if (role == Qt::ToolTipRole) return zoneNames_[zone];
        return {};
    }
    if (role != Qt::DisplayRole) return {};
    // With nothing shown, the headers are the ones for a door's rights.
    const bool byDoor = showing_ != Showing::kCredential;
    if (section == kSubject) return Q(Text(0, byDoor ? "Credential" : "Door"));
    return Q(Text(0, byDoor ? "Owner" : "Lock Type"));
}

}  // namespace tessera::gui
