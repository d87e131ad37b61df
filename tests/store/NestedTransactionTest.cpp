/*
 * Checks NestedTransaction on an in-memory database. An inner object destroyed without commit
 * undoes only its own rows, including when it is destroyed during stack unwinding. An uncommitted
 * outer object undoes everything, inner commits included.
 */
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>

#include "store/NestedTransaction.h"

namespace tessera {
namespace {

class NestedTransactionTest : public ::testing::Test {
protected:
    NestedTransactionTest() { db.exec("CREATE TABLE Rows (Name TEXT)"); }

    void Add(const char* name) {
        SQLite::Statement insert(db, "INSERT INTO Rows VALUES (?)");
        insert.bind(1, name);
        insert.exec();
    }
    // Returns the names in insertion order, each followed by ";", so one string compares the whole
    // table.
    std::string Rows() {
        std::string names;
        SQLite::Statement query(db, "SELECT Name FROM Rows ORDER BY rowid");
        while (query.executeStep()) names += query.getColumn(0).getString() + ";";
        return names;
    }

    SQLite::Database db{":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE};
};

// Inner work that throws is undone like inner work left uncommitted.
enum class Inner { Commits, LeftUncommitted, Throws };

TEST_F(NestedTransactionTest, AnInnerSavepointUndoesOnlyItsOwnWork) {
    struct Case {
        Inner inner;
        bool outerCommits;
        const char* rows;
    };
    const Case cases[] = {{Inner::Commits, true, "before;outer;inner;after;"},
                          {Inner::LeftUncommitted, true, "before;outer;after;"},
                          {Inner::Throws, true, "before;outer;after;"},
                          {Inner::Commits, false, "before;"}};
    // In the last case the inner work commits but the outer does not, showing that an inner commit
    // only releases into the enclosing transaction.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.inner));
        db.exec("DELETE FROM Rows");
        Add("before");
        {
            NestedTransaction outer(db);
            Add("outer");
            try {
                NestedTransaction inner(db);
                Add("inner");
                if (c.inner == Inner::Throws) throw std::runtime_error("part-way");
                if (c.inner == Inner::Commits) inner.commit();
            } catch (const std::runtime_error&) {
            }
            Add("after");
            if (c.outerCommits) outer.commit();
        }
        EXPECT_EQ(Rows(), c.rows);
        // A nonzero autocommit flag means each object ended its transaction or savepoint when it
        // was destroyed.
        EXPECT_NE(sqlite3_get_autocommit(db.getHandle()), 0) << "a transaction was left open";
    }
}

}  // namespace
}  // namespace tessera
