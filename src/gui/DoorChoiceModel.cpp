/*
 * Presents door records as a two-column table, with a tick box beside each name backed by a set of
 * chosen door IDs. SetDoors replaces doors and choices in a single model reset. setData adds or
 * removes IDs, and asks the guard first whenever a tick would enlarge the set. Mechanical doors
 * get no tick box and refuse ticks.
 */
#include "gui/DoorChoiceModel.h"

#include "base/Texts.h"
#include "catalog/DeviceTypes.h"
#include "gui/QtText.h"

namespace tessera::gui {

DoorChoiceModel::DoorChoiceModel(TickGuard guard, QObject* parent)
    : QAbstractTableModel(parent), guard_(std::move(guard)) {}

void DoorChoiceModel::SetDoors(std::vector<DeviceRecord> doors,
                               const std::vector<std::int32_t>& chosen) {
    beginResetModel();
    doors_ = std::move(doors);
    // As a set, repeated IDs collapse into one; IDs not among the doors are kept and still counted
    // by ChosenCount.
    chosen_ = {chosen.begin(), chosen.end()};
    endResetModel();
}

// A mechanical lock has keys, not a program: its box stays empty, in line with the others.
bool DoorChoiceModel::Programmable(int row) const { return Door(row).DevType != kMechanical; }

int DoorChoiceModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(doors_.size());
}

int DoorChoiceModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant DoorChoiceModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::CheckStateRole && index.column() == kName)
        return IsChosen(index.row()) ? Qt::Checked : Qt::Unchecked;
    if (role != Qt::DisplayRole) return {};
    const DeviceRecord& door = Door(index.row());
    if (index.column() == kName) return Q(door.Name);
    return Q(clsDeviceTypes().GetLocalName(door.DevType));
}

bool DoorChoiceModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() != kName ||
        !Programmable(index.row()))
        return false;
    const std::int32_t door = Door(index.row()).ID;
    // Any state other than Checked, partial included, removes the door.
    if (value.value<Qt::CheckState>() != Qt::Checked) {
        chosen_.erase(door);
    } else if (!IsChosen(index.row())) {
        // The guard sees the count after the tick: with 3 doors chosen it is asked about 4, and a
        // refusal returns false so the box stays empty.
        if (!guard_(chosen_.size() + 1)) return false;
        chosen_.insert(door);
    }
    // Emitted even when nothing changed, such as when unticking a door that was never chosen.
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags DoorChoiceModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == kName && Programmable(index.row())) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant DoorChoiceModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return Q(section == kName ? Text(0, "Door Name") : Text(0, "Lock Type"));
}

}  // namespace tessera::gui
