#include "audit/AuditBatch.h"

#include "audit/AuditProcessor.h"
#include "audit/CollectedAudits.h"
#include "store/AuditStore.h"

namespace tessera {
namespace fs = std::filesystem;
namespace {

// Large enough that commits cost little beside the events, small enough to hold in memory.
constexpr std::size_t kEventsPerCommit = 200000;

}  // namespace

AuditBatch::AuditBatch(clsDBConnection& connection, Ui& ui, std::vector<AuditFileResult>& results,
                       std::string log)
    : connection_(connection), ui_(ui), results_(results), log_(std::move(log)) {}

bool AuditBatch::InTransaction() const { return connection_.InTransaction(); }

void AuditBatch::Store(AuditEntries entries, const fs::path& file, AuditFileResult result) {
    results_.push_back(std::move(result));
    Pending pending{std::move(entries), file, results_.size() - 1};
    StoreCounts counts;
    const Status status = connection_.Run(
        "StoreAudits",
        [&](SQLite::Database&) {
            if (!transaction_) transaction_.emplace(connection_);
            counts = AuditStore(connection_)
                         .StoreNewAudits(pending.entries, DuplicateRule::DateAndName,
                                         log_ + "Bad Audit Record Skipped");
            return kSuccess;
        },
        true);
    if (status != kSuccess) {
        // The engine may have given up the whole transaction, and with it the earlier files.
        if (transaction_ && !InTransaction()) {
            transaction_.reset();
            KeepAllInArrayFile();
        }
        return KeepInArrayFile(pending);
    }
    AuditFileResult& stored = results_[pending.result];
    stored.stored = counts.stored;
    stored.duplicates = counts.duplicates;
    stored.skipped += counts.rejected;
    pendingEvents_ += pending.entries.size();
    pending_.push_back(std::move(pending));
    if (pendingEvents_ >= kEventsPerCommit) Commit();
}

void AuditBatch::Finish() { Commit(); }

void AuditBatch::Commit() {
    if (!transaction_) return;
    const Status status = connection_.Run(
        "StoreAudits",
        [&](SQLite::Database&) {
            transaction_->commit();
            return kSuccess;
        },
        true);
    transaction_.reset();  // rolls back what a failed commit left
    if (status != kSuccess) return KeepAllInArrayFile();
    // Inside someone else's transaction the events are not on disk yet: the files stay, and
    // reading them again stores no duplicates.
    if (!InTransaction()) {
        for (const Pending& pending : pending_) SetAside(pending.file);
    }
    pending_.clear();
    pendingEvents_ = 0;
}

// The entries of a file that could not be stored: in the audit array file they are stored at
// the next collection, and the file can be set aside. When even that fails the file stays.
void AuditBatch::KeepInArrayFile(Pending& pending) {
    AuditFileResult& result = results_[pending.result];
    result.stored = 0;
    result.duplicates = 0;
    if (clsAuditProcessor(connection_, ui_).WriteResolvedAuditFile(pending.entries) == kSuccess)
        SetAside(pending.file);
}

void AuditBatch::KeepAllInArrayFile() {
    for (Pending& pending : pending_) KeepInArrayFile(pending);
    pending_.clear();
    pendingEvents_ = 0;
}

void AuditBatch::SetAside(const fs::path& file) {
    SetAsideCollected(connection_.Facility(), file, log_);
    connection_.Facility().WriteLogEntry(log_ + file.string() + " Deleted");
}

}  // namespace tessera
