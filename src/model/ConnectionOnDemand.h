#pragma once
// Opens the shared connection for one operation when it is closed, and closes it again
// afterwards only if it was this object that opened it.

#include "base/Errors.h"

namespace tessera {

class clsDBConnection;

class ConnectionOnDemand {
public:
    explicit ConnectionOnDemand(clsDBConnection& connection);
    ~ConnectionOnDemand();
    ConnectionOnDemand(const ConnectionOnDemand&) = delete;
    ConnectionOnDemand& operator=(const ConnectionOnDemand&) = delete;

    bool Ready() const;

private:
    clsDBConnection& connection_;
    bool openedHere_ = false;
};

// Runs work(connection) on an open connection, or returns errNotOpen when it cannot be opened.
template <typename Work>
Status OnConnection(clsDBConnection& connection, Work work) {
    const ConnectionOnDemand onDemand(connection);
    if (!onDemand.Ready()) return errNotOpen;
    return work(connection);
}

}  // namespace tessera
