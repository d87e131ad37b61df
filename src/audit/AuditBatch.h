#pragma once
// Unresolved audit files stored several to a transaction, since one commit per file costs
// more than storing its events. A file is set aside (CollectedAudits.h) only after the commit that
// holds its events;
// when the table cannot be written its events go to the audit array file instead, as for a
// single file.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "audit/AuditEntry.h"
#include "platform/Ui.h"
#include "store/DBConnection.h"
#include "store/NestedTransaction.h"

namespace tessera {

class AuditBatch {
public:
    // Each file's outcome is added to results; log begins the batch's log entries.
    AuditBatch(clsDBConnection& connection, Ui& ui, std::vector<AuditFileResult>& results,
               std::string log);
    // Without Finish the open transaction is rolled back; the files stay to be read again.
    ~AuditBatch() = default;
    AuditBatch(const AuditBatch&) = delete;
    AuditBatch& operator=(const AuditBatch&) = delete;

    // Stores the entries read from file (date and name compared for duplicates).
    void Store(AuditEntries entries, const std::filesystem::path& file, AuditFileResult result);
    // A file that stored nothing.
    void Report(AuditFileResult result) { results_.push_back(std::move(result)); }
    // Commits what is pending and sets its files aside.
    void Finish();

private:
    struct Pending {
        AuditEntries entries;
        std::filesystem::path file;
        std::size_t result;  // index in results_
    };

    bool InTransaction() const;
    void Commit();
    void KeepInArrayFile(Pending& pending);
    void KeepAllInArrayFile();
    void SetAside(const std::filesystem::path& file);

    clsDBConnection& connection_;
    Ui& ui_;
    std::vector<AuditFileResult>& results_;
    const std::string log_;
    std::vector<Pending> pending_;
    std::size_t pendingEvents_ = 0;
    std::optional<NestedTransaction> transaction_;
};

}  // namespace tessera
