#pragma once
// clsDBConnection: the open facility database, which the stores (PeopleStore, DoorStore, ...)
// read and write through. Their operations return kSuccess (-1), errNotOpen, errNotFound, a
// validation code, or an engine error (EngineError) whose description is registered in the
// error collection. Values are always bound as parameters.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "base/Errors.h"
#include "base/Facility.h"

namespace tessera {

class clsDBConnection {
public:
    // The facility object gives the clock for "now" and the log.
    explicit clsDBConnection(const clsFacility& facility);
    ~clsDBConnection();

    bool IsOpen() const { return db_ != nullptr; }
    const std::string& DBName() const { return dbName_; }
    Status OpenConnection(const std::filesystem::path& file);
    void CloseConnection();

    // Rows changed through this connection since it opened; 0 when closed.
    std::int64_t TotalChanges();
    // True while a transaction is open.
    bool InTransaction();
    // Bytes a compaction would give back.
    std::int64_t ReclaimableBytes();

    // For the stores, the one place that speaks SQL.
    SQLite::Database& Database() { return *db_; }
    // A statement prepared once and kept while the connection is open; it comes back reset
    // with its bindings cleared. For statements run to their end (or reset) before the next
    // use, never for a loop that calls itself.
    SQLite::Statement& Prepared(std::string_view sql);
    const clsFacility& Facility() const { return facility_; }

    // Runs body(db) when open: engine errors are registered and returned as a status, and an
    // open transaction is rolled back by its owner on the way out.
    template <typename Body>
    Status Run(const char* operation, Body body, bool logErrors = false) {
        if (!IsOpen()) return errNotOpen;
        try {
            return body(*db_);
        } catch (const std::exception& error) {
            return Failed(operation, error, logErrors);
        }
    }

    // The person that credential history rows name without reading it (KnownOwner); 0 for
    // none.
    std::int32_t KnownOwnerNumber() const { return knownOwner_; }
    const std::string& KnownOwnerName() const { return knownOwnerName_; }

private:
    Status Failed(const char* operation, const std::exception& error, bool logErrors);

    friend class KnownOwner;

    const clsFacility& facility_;
    std::int32_t knownOwner_ = 0;
    std::string knownOwnerName_;
    std::unique_ptr<SQLite::Database> db_;
    std::string dbName_;
    // Declared after db_, so the statements go before the database they belong to.
    struct SqlHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view sql) const {
            return std::hash<std::string_view>()(sql);
        }
    };
    std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>, SqlHash, std::equal_to<>>
        prepared_;
    // The statements last found by the address of their text, so that the callers' constant
    // texts are found without hashing them; a slot counts only when its text is the same.
    struct AddressSlot {
        const char* address = nullptr;
        const std::string* sql = nullptr;  // the key in prepared_
        SQLite::Statement* statement = nullptr;
    };
    std::array<AddressSlot, 64> byAddress_{};
};

// While it lives, the credential history rows of the person take this name instead of reading
// it back: for a caller that has just written the person and saves their credentials next,
// before anything else may change or roll back the person.
class KnownOwner {
public:
    KnownOwner(clsDBConnection& connection, std::int32_t UserNumber, std::string displayName)
        : connection_(connection) {
        connection.knownOwner_ = UserNumber;
        connection.knownOwnerName_ = std::move(displayName);
    }
    ~KnownOwner() { connection_.knownOwner_ = 0; }
    KnownOwner(const KnownOwner&) = delete;
    KnownOwner& operator=(const KnownOwner&) = delete;

private:
    clsDBConnection& connection_;
};

}  // namespace tessera
