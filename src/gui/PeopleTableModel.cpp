/*
 * Shows the people read into clsPeople as a three-column table, filtering the read rows in memory.
 * Load and Find replace the rows; TakeRows then converts each display name once, and Refilter
 * rebuilds visible_, the store indexes that pass the group and name filters, inside a model reset
 * so attached views rebuild. Table rows reach store rows only through visible_.
 */
#include "gui/PeopleTableModel.h"

#include "base/Texts.h"
#include "gui/QtText.h"
#include "platform/TextUtil.h"

namespace tessera::gui {

PeopleTableModel::PeopleTableModel(clsDBConnection& connection, QObject* parent)
    : QAbstractTableModel(parent), people_(connection) {}

Status PeopleTableModel::Load(int SortOrder) {
    const Status status = people_.GetPeopleFromDB(SortOrder);
    // The rows are taken even when the read fails, so the table shows whatever the store holds
    // afterwards.
    TakeRows();
    return status;
}

Status PeopleTableModel::Find(const std::string& FieldName, const std::string& Criteria) {
    const Status status = people_.FindPeopleBy(FieldName, Criteria);
    TakeRows();
    return status;
}

void PeopleTableModel::SetGroup(const std::optional<std::string>& group) {
    group_ = group;
    Refilter();
}

void PeopleTableModel::SetSearch(const QString& text) {
    search_ = text;
    Refilter();
}

void PeopleTableModel::TakeRows() {
    names_.clear();
    names_.reserve(static_cast<std::size_t>(people_.Count()));
    for (int i = 0; i < people_.Count(); ++i) names_.push_back(Q(people_.Row(i).DisplayName));
    Refilter();
}

void PeopleTableModel::Refilter() {
    // Each filter change resets the whole model rather than removing rows one by one.
    beginResetModel();
    visible_.clear();
    for (int i = 0; i < people_.Count(); ++i) {
        if (Shown(i)) visible_.push_back(i);
    }
    endResetModel();
}

bool PeopleTableModel::Shown(int index) const {
    // The group is compared ignoring case; with no group set, every row passes this test.
    if (group_ && !IEquals(people_.Row(index).Group, *group_)) return false;
    return search_.isEmpty() ||
           names_[static_cast<std::size_t>(index)].contains(search_, Qt::CaseInsensitive);
}

const PeopleListRow& PeopleTableModel::RowAt(int row) const {
    return people_.Row(visible_.at(static_cast<std::size_t>(row)));
}

std::int32_t PeopleTableModel::UserNumber(int row) const { return RowAt(row).UserNumber; }

int PeopleTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(visible_.size());
}

int PeopleTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant PeopleTableModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    switch (index.column()) {
        case kName:
            // The name column returns the name converted in TakeRows instead of converting it
            // again.
            return names_[static_cast<std::size_t>(
                visible_.at(static_cast<std::size_t>(index.row())))];
        case kGroup:
            return Q(RowAt(index.row()).Group);
        // Any column other than name and group shows the first address line.
        default:
            return Q(RowAt(index.row()).Address1);
    }
}

QVariant PeopleTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    switch (section) {
        case kName:
            return Q(Text(0, "Name"));
        case kGroup:
            return Q(Text(0, "Group"));
        default:
            return Q(Text(0, "Address"));
    }
}

}  // namespace tessera::gui
