#pragma once
// The doors to program as a table of name and lock type, each with a tick box; a guard may
// refuse a tick (the programmer's door limit).

#include <QAbstractTableModel>
#include <functional>
#include <set>
#include <vector>

#include "store/Records.h"

namespace tessera::gui {

class DoorChoiceModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kName, kType, kColumns };
    // Given the number of doors chosen once the tick is made; false refuses it.
    using TickGuard = std::function<bool(std::size_t chosenCount)>;

    explicit DoorChoiceModel(TickGuard guard, QObject* parent = nullptr);

    void SetDoors(std::vector<DeviceRecord> doors, const std::vector<std::int32_t>& chosen);
    const DeviceRecord& Door(int row) const { return doors_.at(static_cast<std::size_t>(row)); }
    bool IsChosen(int row) const { return chosen_.count(Door(row).ID) > 0; }
    std::size_t ChosenCount() const { return chosen_.size(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    bool Programmable(int row) const;

    TickGuard guard_;
    std::vector<DeviceRecord> doors_;
    std::set<std::int32_t> chosen_;
};

}  // namespace tessera::gui
