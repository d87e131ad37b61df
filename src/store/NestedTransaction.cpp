/*
 * Implements the savepoint guard. The constructor records whether a transaction was already open
 * and then opens savepoint "nested". commit releases it. A destructor reached without commit
 * either rolls back to the savepoint and releases it (nested) or rolls back the whole transaction
 * (outermost). Statements go through the connection's prepared statements when built from a
 * clsDBConnection, and are executed afresh otherwise.
 */
#include "store/NestedTransaction.h"

#include <sqlite3.h>

#include "store/DBConnection.h"

namespace tessera {
namespace {

// sqlite3_get_autocommit returns 0 exactly while a transaction is open.
bool InTransaction(SQLite::Database& db) { return sqlite3_get_autocommit(db.getHandle()) == 0; }

}  // namespace

NestedTransaction::NestedTransaction(SQLite::Database& db) : NestedTransaction(db, nullptr) {}

NestedTransaction::NestedTransaction(clsDBConnection& connection)
    : NestedTransaction(connection.Database(), &connection) {}

// outermost_ must be decided before the SAVEPOINT runs, because a savepoint opened outside a
// transaction starts one, and the test would then always report a transaction.
NestedTransaction::NestedTransaction(SQLite::Database& db, clsDBConnection* connection)
    : db_(db), connection_(connection), outermost_(!InTransaction(db)) {
    Run("SAVEPOINT nested");
}

// ROLLBACK TO undoes the changes but keeps the savepoint on the stack, so RELEASE follows to pop
// it and let the enclosing transaction go on. The outermost case ends its own transaction with a
// plain ROLLBACK, skipped when autocommit is already back on.
NestedTransaction::~NestedTransaction() {
    if (committed_) return;
    try {
        if (!outermost_) {
            Run("ROLLBACK TO nested");
            Run("RELEASE nested");
        } else if (InTransaction(db_)) {  // the engine may have rolled back on its own
            Run("ROLLBACK");
        }
    } catch (...) {  // a destructor must not throw; the engine has already given up
    }
}

void NestedTransaction::commit() {
    // Releasing the outermost savepoint commits its transaction; releasing an inner one folds its
    // changes into the enclosing transaction. committed_ is set only after RELEASE succeeds, so a
    // throwing RELEASE still leaves the rollback to the destructor.
    Run("RELEASE nested");
    committed_ = true;
}

void NestedTransaction::Run(const char* sql) {
    if (connection_) {
        static_cast<void>(connection_->Prepared(sql).exec());
    } else {
        db_.exec(sql);
    }
}

}  // namespace tessera
