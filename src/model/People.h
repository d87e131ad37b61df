#pragma once
// clsPeople: the rows of the people list, remembering the order they were read in.

#include <optional>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "catalog/ListControl.h"
#include "store/Records.h"

namespace tessera {

class clsDBConnection;

class clsPeople {
public:
    static constexpr int kByName = 2;
    static constexpr int kByGroup = 1;

    explicit clsPeople(clsDBConnection& connection) : connection_(connection) {}

    // SortOrder kByName: by name, then group; anything else by group, then name.
    Status GetPeopleFromDB(int SortOrder);
    // The people whose field holds the criteria text.
    Status FindPeopleBy(const std::string& FieldName, const std::string& Criteria);
    // Re-reads when Order differs from the order last read, then lists the display names with
    // the UserNumber as item data; with Filter, only the people of that group.
    Status FillPeopleList(ListControl& PeopleList, int Order,
                          const std::optional<std::string>& Filter = std::nullopt);

    int Count() const { return static_cast<int>(rows_.size()); }
    const PeopleListRow& Row(int Index) const { return rows_.at(static_cast<std::size_t>(Index)); }

private:
    clsDBConnection& connection_;
    std::vector<PeopleListRow> rows_;
    std::optional<int> sortOrder_;
};

}  // namespace tessera
