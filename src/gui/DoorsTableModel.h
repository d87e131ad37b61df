#pragma once
// The doors as a table: name, lock type, group, whether they wait for programming, and the
// dates they were last modified, exported and programmed.

#include <QAbstractTableModel>
#include <vector>

#include "store/Records.h"

namespace tessera::gui {

class DoorsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kName, kType, kGroup, kState, kModified, kExported, kProgrammed, kColumns };
    // What a column sorts by: the dates as dates, the rest as shown.
    static constexpr int kSortRole = Qt::UserRole;

    explicit DoorsTableModel(QObject* parent = nullptr);

    void SetDoors(std::vector<DeviceRecord> doors);
    const DeviceRecord& Door(int row) const { return doors_.at(static_cast<std::size_t>(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVariant SortKey(const QModelIndex& index) const;

    std::vector<DeviceRecord> doors_;
};

}  // namespace tessera::gui
