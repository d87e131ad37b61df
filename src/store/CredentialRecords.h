#pragma once
// Plain rows of the credential tables and of the audit table as the data access layer hands
// them over.

#include <cstdint>
#include <string>

#include "platform/OleDate.h"

namespace tessera {

// Disposal codes: DeleteCredential's DeletionType and the history's owner number.
enum CredentialDisposal : std::int32_t {
    kReturnedToStock = 0,
    kTrashed = -1,
    kLost = -2,
};

struct CredentialRecord {
    std::int32_t ID = 0;  // CredUID; 0 for a credential not stored yet
    std::int32_t cFunction = 0;
    std::int32_t cType = 0;
    std::string Value;
    std::string PlusPin;
    std::int32_t OwnerId = 0;  // 0 = in stock
    std::string Other;
    std::string Name;
    // The owner's details, filled by the reads that join the owner.
    std::string OwnersLastName;
    std::string OwnersFirstName;
    std::string OwnersMiddleInitial;
    std::string OwnersGroup;
    std::string Address1;
};

// Another person's credential that clashes with a value or a hand reader user number.
struct DuplicateCredentialRow {
    std::string OwnerName;
    std::int32_t CredUID = 0;
    std::string PlusPin;
};

struct CredentialHistoryRecord {
    std::int32_t CredID = 0;
    std::string PlusPin;
    std::int32_t Function = 0;
    std::int32_t CredType = 0;
    std::string CredValue;
    std::int32_t OwnerID = 0;  // UserNumber, or a disposal code
    std::string OwnerName;
    OleDate Date = 0;
};

// A Tarnex key's history: the key number is characters 3 to 10 of the value.
struct TarnexHistoryRow {
    std::string ShortValue;
    std::string OwnerName;
    OleDate Date = 0;
};

}  // namespace tessera
