#pragma once
// clsAuditProcessor: stores arrays of audit entries without duplicates, keeps those that
// cannot be stored in the audit array file, collects the Tarnex audit files and names the
// owners of hand reader IDs. One instance per collection step, on the caller's connection.

#include <filesystem>
#include <string>
#include <vector>

#include "audit/AuditEntry.h"
#include "audit/OwnerHistory.h"
#include "platform/Ui.h"
#include "store/AuditStore.h"
#include "store/DBConnection.h"
#include "store/TarnexGlobalIds.h"

namespace tessera {

class clsAuditProcessor {
public:
    clsAuditProcessor(clsDBConnection& SharedConnection, Ui& ui);

    // Tarnex collection: every *.TXA file of this facility into Audits. Each result names a
    // file read.
    Status MoveAuditsInExportFolderToDB(std::vector<AuditFileResult>& results);
    // Reads this facility's Tarnex audit files; the files are set aside by the caller once their
    // entries are stored or kept in the audit array file.
    Status RemoveTarnexAudits(AuditEntries& entries, std::int32_t& count,
                              std::vector<std::filesystem::path>& filesRead);
    // Stores the entries that are not yet stored (door, date and name compared). When the
    // table cannot be written the entries are appended to the audit array file.
    Status StoreAuditArray(const AuditEntries& entries, StoreCounts& counts);
    // Appends the entries to FilePathAndName (empty: the facility's audit array file).
    Status WriteResolvedAuditFile(const AuditEntries& entries,
                                  const std::filesystem::path& FilePathAndName = {});
    // Lines that do not have exactly four TAB-separated fields are dropped.
    Status StoreResolvedAuditFile(const std::filesystem::path& FilePathAndName,
                                  AuditEntries& entries);
    // Entries left in the audit array file by an earlier collection: stored, then the file
    // goes. Succeeds when there is no such file.
    Status FeedBackAuditArray(AuditFileResult& result);

    Status BuildPalmgateHistoryTable();
    Status FindPalmgateOwnerName(const std::string& PlusPin, OleDate EventDate,
                                 std::string& outName, std::int32_t* outUserID = nullptr,
                                 std::int32_t* outCredID = nullptr);

private:
    Status TryStore(const AuditEntries& entries, StoreCounts& counts);
    bool LoadTarnexHistory();
    // nullopt (logged) when the file is not this facility's or its door is unknown.
    std::optional<std::int32_t> TarnexDoor(const std::filesystem::path& file, TarnexGlobalIds& tarnex);
    void ReadTarnexFile(const std::filesystem::path& file, std::int32_t door,
                        AuditEntries& entries);

    clsDBConnection& connection_;
    const clsFacility& facility_;
    Ui& ui_;
    OwnerHistory palmgateHistory_;
    OwnerHistory tarnexHistory_;
};

}  // namespace tessera
