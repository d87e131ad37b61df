#pragma once
// The one transaction style of the program: a savepoint, which starts a transaction of its
// own when none is open. Unless committed, its changes are undone on the way out (exceptions
// included) and an enclosing transaction goes on with what it held before.

namespace SQLite {
class Database;
}

namespace tessera {

class clsDBConnection;

class NestedTransaction {
public:
    explicit NestedTransaction(SQLite::Database& db);
    // Runs its statements prepared once per connection, for savepoints opened for every row.
    explicit NestedTransaction(clsDBConnection& connection);
    ~NestedTransaction();
    NestedTransaction(const NestedTransaction&) = delete;
    NestedTransaction& operator=(const NestedTransaction&) = delete;

    // Keeps the changes; the outermost savepoint commits the transaction it started.
    void commit();
    // The connection was closed under it, which undid the transaction: nothing is left to run.
    void Abandon() { committed_ = true; }

private:
    NestedTransaction(SQLite::Database& db, clsDBConnection* connection);
    void Run(const char* sql);

    SQLite::Database& db_;
    clsDBConnection* connection_;  // null: statements prepared each time
    bool outermost_;               // this savepoint began the transaction
    bool committed_ = false;
};

}  // namespace tessera
