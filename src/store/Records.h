#pragma once
// Plain rows of the people and door tables as the data access layer hands them over.

#include <cstdint>
#include <string>

#include "platform/OleDate.h"

namespace tessera {

// A person's stored fields, which clsPerson inherits; comments name a column where it differs.
struct PersonRecord {
    std::int32_t ID = 0;  // UserNumber; 0 for a person not stored yet
    std::string LastName;
    std::string FirstName;
    std::string PersonInitial;
    OleDate Activation = 0;    // ActivationDate; 0 = none
    OleDate Deactivation = 0;  // ExpirationDate
    std::string Group;
    std::string HomePhone;
    std::string WorkPhone;
    std::string CellPhone;
    std::string eMail;
    std::string Address1;
    std::string Address2;
    std::string Address3;
    std::string City;
    std::string State;
    std::string Country;
    std::string Postal;     // ZipCode
    std::string ForeignID;  // ForiegnID
    std::string Notes;
};

// One line of a people list: the person's group, number, display name and first address line.
struct PeopleListRow {
    std::string Group;
    std::int32_t UserNumber = 0;
    std::string DisplayName;
    std::string Address1;
};

struct DeviceRecord {
    std::int32_t ID = 0;  // DoorNumber; 0 for a door not stored yet
    std::string Name;
    std::string GroupName;
    std::int32_t DevType = 7;
    bool Programmed = false;
    std::string Notes;
    std::int32_t CredentialSupport = 0;
    std::string PropertyString;
    std::int32_t UserCapacity = 1000;
    OleDate LastModified = 0;
    OleDate LastExported = 0;
    OleDate LastProgrammed = 0;
    std::string ReaderSetup;
};

}  // namespace tessera
