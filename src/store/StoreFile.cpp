#include "store/StoreFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace tessera {
namespace {

void Configure(SQLite::Database& db) {
    db.exec("PRAGMA foreign_keys = ON");
    // One file per facility: the rollback journal keeps the stored copy a single file.
    db.exec("PRAGMA journal_mode = DELETE");
    // Large sites read many rows per door; a bigger page cache spares most of the file reads.
    db.exec("PRAGMA cache_size = -32768");
    db.setBusyTimeout(5000);
}

std::unique_ptr<SQLite::Database> OpenConfigured(const std::filesystem::path& file) {
    try {
        // A connection stays on the thread that opened it, so the engine's own locking of every
        // call (a fifth of a report's work) is left out.
        auto db =
            std::make_unique<SQLite::Database>(file, SQLite::OPEN_READWRITE | SQLite::OPEN_NOMUTEX);
        Configure(*db);
        // A damaged file fails here, where its name can still be given, not at a later query.
        db->execAndGet("SELECT COUNT(*) FROM sqlite_master");
        return db;
    } catch (const SQLite::Exception& error) {
        throw std::runtime_error(file.string() + ": " + error.what());
    }
}

}  // namespace

std::unique_ptr<SQLite::Database> OpenStoreFile(const std::filesystem::path& file) {
    if (!std::filesystem::is_regular_file(file)) {
        throw std::system_error(ENOENT, std::generic_category(), "cannot open " + file.string());
    }
    return OpenConfigured(file);
}

std::unique_ptr<SQLite::Database> CreateStoreFile(const std::filesystem::path& file) {
    // Made here first so that the file (and the journals SQLite copies its mode to) is 0600.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), "cannot create " + file.string());
    ::close(fd);
    return OpenConfigured(file);
}

void RemoveStoreFile(const std::filesystem::path& file) {
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + "-journal");
}

void CompactStoreFile(const std::filesystem::path& file, const std::filesystem::path& into) {
    auto db = OpenStoreFile(file);
    SQLite::Statement vacuum(*db, "VACUUM INTO ?");
    vacuum.bind(1, into.string());
    vacuum.exec();
}

}  // namespace tessera
