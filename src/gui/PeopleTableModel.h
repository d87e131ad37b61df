#pragma once
// The people list as a table over the rows the store reads: one read per list order or search,
// the group and the typed text filter those rows in memory, and only painted cells are built.

#include <QAbstractTableModel>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "model/People.h"

namespace tessera::gui {

class PeopleTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kName, kGroup, kAddress, kColumns };

    PeopleTableModel(clsDBConnection& connection, QObject* parent = nullptr);

    // Reads every person in the order (clsPeople::kByName or kByGroup).
    Status Load(int SortOrder);
    // Reads the people whose field holds the criteria.
    Status Find(const std::string& FieldName, const std::string& Criteria);
    // nullopt shows every group.
    void SetGroup(const std::optional<std::string>& group);
    // Rows whose name holds the text, ignoring case.
    void SetSearch(const QString& text);

    std::int32_t UserNumber(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void TakeRows();
    void Refilter();
    bool Shown(int index) const;
    const PeopleListRow& RowAt(int row) const;

    clsPeople people_;
    std::vector<QString> names_;  // the display names once converted, for the typed filter
    std::vector<int> visible_;    // indexes into people_ of the rows shown
    std::optional<std::string> group_;
    QString search_;
};

}  // namespace tessera::gui
