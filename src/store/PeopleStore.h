#pragma once
// The people of the facility: the tblUser rows.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "store/DBConnection.h"
#include "store/Records.h"

namespace tessera {

class PeopleStore {
public:
    explicit PeopleStore(clsDBConnection& connection) : connection_(connection) {}

    [[nodiscard]] Status GetPerson(std::int32_t ID, PersonRecord& person);
    // Inserts (ID 0, which then receives the new number) or updates. Returns
    // errUserNameChanged, also a success, when the stored name was different.
    [[nodiscard]] Status SavePerson(PersonRecord& person);
    [[nodiscard]] Status DeletePerson(std::int32_t ID);
    [[nodiscard]] Status GetGroupNames(std::vector<std::string>& names);
    // SortOrder 2: by name then group; anything else: by group then name.
    [[nodiscard]] Status GetPeopleList(std::vector<PeopleListRow>& rows, int SortOrder);
    // Criteria is matched as text anywhere in the field; FieldName must be a tblUser column.
    [[nodiscard]] Status FindPeopleByField(std::vector<PeopleListRow>& rows,
                                           const std::string& FieldName,
                                           const std::string& Criteria);

private:
    [[nodiscard]] Status UpdatePerson(const PersonRecord& person);
    void MarkDoorsOfPersonModified(std::int32_t UserNumber, bool activationChanged,
                                   bool expirationChanged);

    clsDBConnection& connection_;
};

}  // namespace tessera
