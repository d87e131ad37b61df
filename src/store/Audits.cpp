// Audits: the stored audit trail, read for resolving names.

#include <SQLiteCpp/Statement.h>

#include "store/DBConnection.h"
#include "store/RowValues.h"

namespace tessera {

// Reads every Audits row, ordered by door number and then by date, together with its rowid, so
// that each record can later point back to exactly one row.
Status clsDBConnection::GetAuditsForUpdate(std::vector<AuditRecord>& rows) {
    return Run(
        "GetAuditsforUpdate",
        [&](SQLite::Database& db) {
            SQLite::Statement query(
                db,
                "SELECT rowid, AuDoorNumber, AuFunction, AuName, AuDate FROM Audits "
                "ORDER BY AuDoorNumber, AuDate");
            std::vector<AuditRecord> read;
            while (query.executeStep()) {
                read.push_back({query.getColumn(0).getInt64(), IntOf(query.getColumn(1)),
                                TextOf(query.getColumn(2)), TextOf(query.getColumn(3)),
                                DateOf(query.getColumn(4))});
            }
            // The rows are collected in a local vector and moved into the caller's vector only
            // after the last step, so if reading stops with an exception, the caller's vector
            // keeps its earlier contents.
            rows = std::move(read);
            return kSuccess;
        },
        true);
}

}  // namespace tessera
