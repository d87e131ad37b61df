#pragma once
// A compound change made of several data store operations, kept only as a whole.

#include "store/DBConnection.h"
#include "store/NestedTransaction.h"

namespace tessera {

// Runs work() (returning a Status) in one transaction: its changes stay when it returns
// kSuccess and are undone on any other status or an exception, which comes back as the
// engine error status of operation.
template <typename Work>
Status AllOrNothing(clsDBConnection& connection, const char* operation, Work work) {
    return connection.Run(operation, [&](SQLite::Database&) {
        NestedTransaction transaction(connection);
        const Status status = work();
        if (status == kSuccess) transaction.commit();
        return status;
    });
}

}  // namespace tessera
