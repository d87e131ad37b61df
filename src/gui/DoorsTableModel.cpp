/*
 * Serves a list of door records to Qt views as a flat table. SetDoors replaces the whole list
 * inside a model reset, and data turns each record into display text for its column. A separate
 * sort role hands the three date columns their raw dates, so they order by time instead of by
 * formatted text. Rows keep the vector's order, and headers are translated titles given only for
 * horizontal sections.
 */
#include "gui/DoorsTableModel.h"

#include "base/Texts.h"
#include "catalog/DeviceTypes.h"
#include "gui/QtText.h"
#include "platform/OleDate.h"

namespace tessera::gui {
namespace {

// Mechanical locks show as not programmable whatever their Programmed flag holds; every other type
// is split on that flag.
QString State(const DeviceRecord& door) {
    if (door.DevType == kMechanical) return Q(Text(0, "Not Programmable"));
    return Q(door.Programmed ? Text(0, "Programmed") : Text(0, "Needs Programming"));
}

// Date 0 stands for never.
QString When(OleDate date) {
    // Any value below 1 counts as never, not just 0; any other date is shown as the short date and
    // the long time joined by one space.
    if (date < 1) return Q(Text(0, "Never"));
    return Q(ShortDate(date) + " " + LongTime(date));
}

}  // namespace

DoorsTableModel::DoorsTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void DoorsTableModel::SetDoors(std::vector<DeviceRecord> doors) {
    // Wrapping the swap in a reset tells attached views and proxies that every row and index is
    // gone; without it they would keep showing stale rows.
    beginResetModel();
    doors_ = std::move(doors);
    endResetModel();
}

int DoorsTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows, so any valid parent gets none.
    return parent.isValid() ? 0 : static_cast<int>(doors_.size());
}

int DoorsTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant DoorsTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // The sort role is checked before the display-role filter, so every column can be sorted,
    // including the dates whose text would sort as strings.
    if (role == kSortRole) return SortKey(index);
    if (role != Qt::DisplayRole) return {};
    // Door uses at(), so a row outside the vector throws instead of reading past its end.
    const DeviceRecord& door = Door(index.row());
    switch (index.column()) {
        case kName:
            return Q(door.Name);
        case kType:
            return Q(clsDeviceTypes().GetLocalName(door.DevType));
        case kGroup:
            return Q(door.GroupName);
        case kState:
            return State(door);
        case kModified:
            return When(door.LastModified);
        case kExported:
            return When(door.LastExported);
        // kProgrammed lands here, as would any column index past it.
        default:
            return When(door.LastProgrammed);
    }
}

QVariant DoorsTableModel::SortKey(const QModelIndex& index) const {
    const DeviceRecord& door = Door(index.row());
    switch (index.column()) {
        case kModified:
            return door.LastModified;
        case kExported:
            return door.LastExported;
        case kProgrammed:
            return door.LastProgrammed;
        default:
            // Name, type, group and state sort by the very text they show.
            return data(index, Qt::DisplayRole);
    }
}

QVariant DoorsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // The titles are indexed by Column, so their order must follow the enum; section is used
    // unchecked and must be below kColumns.
    static const char* const kTitles[kColumns] = {
        "Door Name", "Lock Type", "Group", "State", "Last Modified", "Last Exported",
        "Last Programmed"};
    return Q(Text(0, kTitles[section]));
}

}  // namespace tessera::gui
