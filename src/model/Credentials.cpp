#include "model/Credentials.h"

#include <utility>

#include "store/DBConnection.h"

namespace tessera {

bool clsCredentials::SetDBConnection(clsDBConnection& SharedConnection) {
    connection_ = &SharedConnection;
    return connection_->IsOpen();
}

Status clsCredentials::UpdateFromDB(const std::string& FilterGroup, const std::string&,
                                    const std::string&, std::int32_t CredType) {
    if (!connection_) return errNotOpen;
    std::vector<CredentialRecord> read;
    const Status status = connection_->GetCredentials(read, FilterGroup, CredType);
    if (status != kSuccess) return status;
    credentials_ = ToCredentials(read, *connection_);
    return UpdateCounters();
}

Status clsCredentials::UpdateCounters() {
    using Counter = Status (clsDBConnection::*)(std::int32_t&);
    const std::pair<Counter, std::int32_t*> counters[] = {
        {&clsDBConnection::GetQtyPINs, &QtyPINs},
        {&clsDBConnection::GetQtyiButtons, &QtyiButtons},
        {&clsDBConnection::GetQtyTarnexKeys, &QtyTarnexKeys},
        {&clsDBConnection::GetQtyCards, &QtyMagCards},
        {&clsDBConnection::GetQtyZELPalmgates, &QtyZELPalmgates},
        {&clsDBConnection::GetQtyStockiButtons, &QtyStockiButtons},
        {&clsDBConnection::GetQtyStockCards, &QtyStockMagCards},
        {&clsDBConnection::GetQtyStockTarnexKeys, &QtyStockTarnexKeys},
        {&clsDBConnection::GetAllCredQty, &QtyAllCreds},
    };
    for (const auto& [count, quantity] : counters) {
        if (const Status status = (connection_->*count)(*quantity); status != kSuccess)
            return status;
    }
    return kSuccess;
}

}  // namespace tessera
