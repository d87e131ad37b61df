#pragma once
// Opening the SQLite files of the data store with the settings they all share.

#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <memory>

namespace tessera {

// Opens an existing store file; throws SQLite::Exception when it cannot be opened.
std::unique_ptr<SQLite::Database> OpenStoreFile(const std::filesystem::path& file);
// Creates a new, empty store file (private to its owner); throws when the file exists or
// cannot be created.
std::unique_ptr<SQLite::Database> CreateStoreFile(const std::filesystem::path& file);
// Removes a store file with the rollback journal a killed writer may have left beside it: a
// journal left behind would be rolled back into the next file of that name and damage it.
void RemoveStoreFile(const std::filesystem::path& file);
// Writes a compacted copy of the store file into a new file; throws on failure.
void CompactStoreFile(const std::filesystem::path& file, const std::filesystem::path& into);

}  // namespace tessera
