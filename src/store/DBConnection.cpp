/*
 * Holds the open store database for the stores and turns engine exceptions into statuses: Failed
 * registers each error's text in the process error collection, logs it when asked, and returns the
 * engine error number. Prepared keeps one compiled statement per distinct SQL text while the
 * connection is open, with a small table keyed by text address in front of the text-keyed map.
 * CloseConnection drops the statements before the database they were compiled against.
 */
#include "store/DBConnection.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include "store/StoreFile.h"

namespace tessera {
namespace {

// Engine errors that are not the engine's own (a missing file, for instance).
constexpr int kGenericEngineError = 1;

// Takes the extended engine code of a SQLite::Exception when it is positive; any other exception,
// or a code of 0 or below, maps to kGenericEngineError.
int EngineCode(const std::exception& error) {
    if (const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&error)) {
        const int code = sqlite->getExtendedErrorCode();
        if (code > 0) return code;
    }
    return kGenericEngineError;
}

}  // namespace

clsDBConnection::clsDBConnection(const clsFacility& facility) : facility_(facility) {}

clsDBConnection::~clsDBConnection() = default;

Status clsDBConnection::Failed(const char* operation, const std::exception& error, bool logErrors) {
    const Status number = EngineError(EngineCode(error));
    ProcessErrorCollection().AddErrorMessage(number, error.what());
    if (logErrors) {
        facility_.WriteLogEntry(std::string("clsDBConnection.") + operation + ": Error #" +
                                std::to_string(number) + " = " + error.what());
    }
    return number;
}

Status clsDBConnection::OpenConnection(const std::filesystem::path& file) {
    try {
        if (!db_) db_ = OpenStoreFile(file);
        dbName_ = file.string();
        return kSuccess;
    } catch (const std::exception& error) {
        return Failed("OpenConnection", error, true);
    }
}

SQLite::Statement& clsDBConnection::Prepared(std::string_view sql) {
    const auto address = reinterpret_cast<std::uintptr_t>(sql.data());
    // The slot comes from the text's address: 0x1230 >> 4 is 291, and 291 % 64 gives slot 35. A
    // hit needs the same address and the same text; otherwise the map is searched by view, without
    // building a string, and the slot is repointed.
    AddressSlot& slot = byAddress_[(address >> 4) % byAddress_.size()];
    if (slot.address != sql.data() || *slot.sql != sql) {
        auto found = prepared_.find(sql);
        if (found == prepared_.end()) {
            const std::string text(sql);
            found = prepared_.emplace(text, std::make_unique<SQLite::Statement>(*db_, text)).first;
        }
        slot = {sql.data(), &found->first, found->second.get()};
    }
    // The result of the statement's last run was its user's to see: a failed run must not fail
    // the next one.
    static_cast<void>(slot.statement->tryReset());
    slot.statement->clearBindings();
    return *slot.statement;
}

void clsDBConnection::CloseConnection() {
    byAddress_.fill({});
    prepared_.clear();
    db_.reset();
    dbName_.clear();
}

std::int64_t clsDBConnection::TotalChanges() {
    return db_ ? sqlite3_total_changes64(db_->getHandle()) : 0;
}

bool clsDBConnection::InTransaction() {
    return db_ && sqlite3_get_autocommit(db_->getHandle()) == 0;
}

std::int64_t clsDBConnection::ReclaimableBytes() {
    // Free pages times page size, for example 10 × 4096 = 40960 bytes; needs an open connection.
    return db_->execAndGet("PRAGMA freelist_count").getInt64() *
           db_->execAndGet("PRAGMA page_size").getInt64();
}

}  // namespace tessera
