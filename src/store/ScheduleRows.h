#pragma once
// Reading and saving the numbered rows of the holiday and auto-unlock tables.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/Errors.h"

namespace tessera {

// The first row that `sql` finds for `key`; errNotFound when there is none.
template <typename Record, typename Key>
Status ReadFirstRow(SQLite::Database& db, const std::string& sql, const Key& key,
                    Record (*read)(SQLite::Statement&), Record& record) {
    SQLite::Statement query(db, sql);
    query.bind(1, key);
    if (!query.executeStep()) return errNotFound;
    record = read(query);
    return kSuccess;
}

template <typename Record>
std::vector<Record> ReadAllRows(SQLite::Statement& query, Record (*read)(SQLite::Statement&)) {
    std::vector<Record> rows;
    while (query.executeStep()) rows.push_back(read(query));
    return rows;
}

// Updates the row of that number, or adds one and gives back its number. `bind` binds the
// values after the number has been bound as ":Number".
template <typename Bind>
std::int32_t SaveNumberedRow(SQLite::Database& db, const std::string& updateSql,
                             const std::string& insertSql, std::int32_t number, Bind bind) {
    SQLite::Statement update(db, updateSql);
    update.bind(":Number", number);
    bind(update);
    if (update.exec() == 1) return number;
    SQLite::Statement insert(db, insertSql);
    bind(insert);
    insert.exec();
    return static_cast<std::int32_t>(db.getLastInsertRowid());
}

}  // namespace tessera
