/*
 * Keeps the people rows last read or found, along with the sort order they were read in. It lists
 * them into a list control and reads again only when the order asked for differs.
 */
#include "model/People.h"

#include "store/DBConnection.h"
#include "store/PeopleStore.h"
#include "store/Records.h"

namespace tessera {

Status clsPeople::GetPeopleFromDB(int SortOrder) {
    const Status status = PeopleStore(connection_).GetPeopleList(rows_, SortOrder);
    // The order is kept only on success, so a failed read forces the next fill to read again.
    sortOrder_ = status == kSuccess ? std::optional<int>(SortOrder) : std::nullopt;
    return status;
}

Status clsPeople::FindPeopleBy(const std::string& FieldName, const std::string& Criteria) {
    // A search result is in no list order: the next fill reads the list again.
    sortOrder_.reset();
    return PeopleStore(connection_).FindPeopleByField(rows_, FieldName, Criteria);
}

Status clsPeople::FillPeopleList(ListControl& PeopleList, int Order,
                                 const std::optional<std::string>& Filter) {
    if (sortOrder_ != Order) {
        if (const Status read = GetPeopleFromDB(Order); read != kSuccess) return read;
    }
    PeopleList.Clear();
    for (const PeopleListRow& row : rows_) {
        // The group must match exactly.
        if (Filter && row.Group != *Filter) continue;
        PeopleList.AddItem(row.DisplayName, row.UserNumber);
    }
    return kSuccess;
}

}  // namespace tessera
