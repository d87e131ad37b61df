#pragma once
// A transaction that also works inside another one: a savepoint, which starts a transaction
// of its own when none is open. Unless committed, its changes are undone on the way out and
// an enclosing transaction goes on with what it held before.

namespace tessera {

class clsDBConnection;

class NestedTransaction {
public:
    explicit NestedTransaction(clsDBConnection& connection);
    ~NestedTransaction();
    NestedTransaction(const NestedTransaction&) = delete;
    NestedTransaction& operator=(const NestedTransaction&) = delete;

    void commit();

private:
    clsDBConnection& connection_;
    bool committed_ = false;
};

}  // namespace tessera
