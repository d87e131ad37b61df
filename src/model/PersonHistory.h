#pragma once
// The issued credential history of one person: every history row of each credential the
// person has held, including what became of it after (another holder, stock, trash, loss).

#include <cstdint>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "store/CredentialRecords.h"

namespace tessera {

class clsDBConnection;

// Newest first.
Status GetPersonCredentialHistory(clsDBConnection& connection, std::int32_t userNumber,
                                  std::vector<CredentialHistoryRecord>& rows);

// Who held the credential after the row: the holder's name, or the disposal's caption.
std::string HistoryHolder(const CredentialHistoryRecord& row);

}  // namespace tessera
