#pragma once
// A transaction that also works inside another one: a savepoint, which starts a transaction
// of its own when none is open. Unless committed, its changes are undone on the way out and
// an enclosing transaction goes on with what it held before.

#include <SQLiteCpp/Database.h>

namespace tessera {

class NestedTransaction {
public:
    explicit NestedTransaction(SQLite::Database& db) : db_(db) { db_.exec("SAVEPOINT nested"); }
    ~NestedTransaction() {
        if (committed_) return;
        try {
            db_.exec("ROLLBACK TO nested");
            db_.exec("RELEASE nested");
        } catch (...) {  // a destructor must not throw; the engine has already given up
        }
    }
    NestedTransaction(const NestedTransaction&) = delete;
    NestedTransaction& operator=(const NestedTransaction&) = delete;

    void commit() {
        db_.exec("RELEASE nested");
        committed_ = true;
    }

private:
    SQLite::Database& db_;
    bool committed_ = false;
};

}  // namespace tessera
