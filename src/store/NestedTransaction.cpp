#include "store/NestedTransaction.h"

#include "store/DBConnection.h"

namespace tessera {
namespace {

// Savepoints are opened for every saved row, so their statements are prepared once.
void Run(clsDBConnection& connection, const char* sql) {
    static_cast<void>(connection.Prepared(sql).exec());
}

}  // namespace

NestedTransaction::NestedTransaction(clsDBConnection& connection) : connection_(connection) {
    Run(connection_, "SAVEPOINT nested");
}

NestedTransaction::~NestedTransaction() {
    if (committed_) return;
    try {
        Run(connection_, "ROLLBACK TO nested");
        Run(connection_, "RELEASE nested");
    } catch (...) {  // a destructor must not throw; the engine has already given up
    }
}

void NestedTransaction::commit() {
    Run(connection_, "RELEASE nested");
    committed_ = true;
}

}  // namespace tessera
