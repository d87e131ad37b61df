#pragma once
// clsCredentials: a filtered list of owned credentials, with the counts of every kind and of
// the stock.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "model/Credential.h"

namespace tessera {

class clsDBConnection;

class clsCredentials {
public:
    std::int32_t QtyPINs = 0;
    std::int32_t QtyiButtons = 0;
    std::int32_t QtyTarnexKeys = 0;
    std::int32_t QtyMagCards = 0;
    std::int32_t QtyZELPalmgates = 0;
    std::int32_t QtyStockiButtons = 0;
    std::int32_t QtyStockMagCards = 0;
    std::int32_t QtyStockTarnexKeys = 0;
    std::int32_t QtyAllCreds = 0;

    explicit clsCredentials(clsDBConnection& connection) : connection_(connection) {}

    // The letters are accepted and do not narrow the list; CredType 0 and an empty group do not
    // filter.
    Status UpdateFromDB(const std::string& FilterGroup = "",
                        const std::string& FilterStartLetter = "",
                        const std::string& FilterEndLetter = "", std::int32_t CredType = 0);

    int Count() const { return static_cast<int>(credentials_.size()); }
    const clsCredential& Credential(int Index) const {
        return credentials_.at(static_cast<std::size_t>(Index));
    }

private:
    Status UpdateCounters();

    clsDBConnection& connection_;
    std::vector<clsCredential> credentials_;
};

}  // namespace tessera
