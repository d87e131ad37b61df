#pragma once
// clsAccessRight as the reads fill it: one credential's right at one door, with the door,
// credential and owner it joins.

#include <cstdint>
#include <string>

#include "platform/OleDate.h"

namespace tessera {

struct clsAccessRight {
    std::int32_t CredID = 0;
    std::int32_t doorID = 0;
    std::string timeZone = "10000000";  // TZInfo
    std::string PersonLastName;
    std::string PersonFirstName;
    std::string PersonMI;
    std::string PersonFullName;
    OleDate PersonActivation = 0;
    OleDate PersonExpiration = 0;
    std::string PersonGroupName;
    std::string Address1;
    std::int32_t UserNumber = 0;
    std::int32_t CredentialType = 0;
    std::string CredentialValue;
    std::string CredentialPlusPin;
    std::string CredentialOther;
    std::int32_t CredentialFunction = 0;
    std::int32_t DoorType = 0;
    std::string DoorName;
    std::int32_t DoorCredSupport = 0;
};

}  // namespace tessera
