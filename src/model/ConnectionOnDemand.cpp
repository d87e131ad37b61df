/*
 * The constructor opens the shared connection to the working facility only when it is closed, and
 * the destructor closes it only if this object opened it.
 */
#include "model/ConnectionOnDemand.h"

#include "store/DBConnection.h"

namespace tessera {

ConnectionOnDemand::ConnectionOnDemand(clsDBConnection& connection) : connection_(connection) {
    if (connection_.IsOpen()) return;
    // openedHere_ needs both a successful open and IsOpen afterwards; otherwise the destructor
    // leaves the connection alone.
    openedHere_ = connection_.OpenConnection(connection_.Facility().WorkingFacilityNameAndPath()) ==
                      kSuccess &&
                  connection_.IsOpen();
}

ConnectionOnDemand::~ConnectionOnDemand() {
    if (openedHere_) connection_.CloseConnection();
}

bool ConnectionOnDemand::Ready() const { return connection_.IsOpen(); }

}  // namespace tessera
