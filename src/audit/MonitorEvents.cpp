#include "audit/MonitorEvents.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "audit/AuditProcessor.h"
#include "audit/AuditText.h"
#include "audit/CollectedAudits.h"
#include "audit/MonitorEventLine.h"
#include "audit/MonitorFileNames.h"
#include "audit/PalmgateAudits.h"
#include "audit/TerminalEvents.h"
#include "base/HandEventTexts.h"
#include "catalog/DeviceTypes.h"
#include "platform/Files.h"
#include "platform/TextUtil.h"
#include "store/NestedTransaction.h"

namespace tessera {
namespace fs = std::filesystem;
namespace {

const std::string kLog = "StoreMonitorEvents: ";
// Far longer than any line the monitor writes.
constexpr std::size_t kLongestEventLine = 1024;

// A file's lines without their line ends, read a block at a time.
class EventLines {
public:
    explicit EventLines(const fs::path& file) : in_(file, std::ios::binary) {}

    bool Opened() const { return in_.is_open(); }
    bool Failed() const { return in_.bad(); }
    std::size_t Number() const { return number_; }
    // False at the end of the file. A line is not whole when the file ends before its line
    // end (a write cut short) or when it is too long to be one (kept only in part).
    bool Next(std::string& line, bool& whole) {
        line.clear();
        whole = true;
        for (;;) {
            if (at_ == block_.size() && !Fill()) {
                if (line.empty() && whole) return false;
                ++number_;
                whole = false;
                return true;
            }
            const auto end = block_.find('\n', at_);
            const std::size_t take = (end == std::string::npos ? block_.size() : end) - at_;
            if (line.size() + take > kLongestEventLine) whole = false;
            line.append(block_, at_, std::min(take, kLongestEventLine - line.size()));
            at_ += take;
            if (end != std::string::npos) {
                ++at_;
                ++number_;
                if (!line.empty() && line.back() == '\r') line.pop_back();
                return true;
            }
        }
    }

private:
    bool Fill() {
        block_.resize(64 * 1024);
        in_.read(block_.data(), static_cast<std::streamsize>(block_.size()));
        block_.resize(static_cast<std::size_t>(in_.gcount()));
        at_ = 0;
        return !block_.empty();
    }

    std::ifstream in_;
    std::string block_;
    std::size_t at_ = 0;
    std::size_t number_ = 0;
};

class TakenFileStore {
public:
    TakenFileStore(clsDBConnection& connection, Ui& ui, AuditFileResult& result)
        : connection_(connection),
          facility_(connection.Facility()),
          processor_(connection, ui),
          result_(result) {
        bool onLine = false;
        doors_ = OnLineDoorLines(connection, onLine);
        processor_.BuildPalmgateHistoryTable();
    }

    // False when the events could not be read or committed; the file then stays, and none of
    // its events is stored, so that reading it again stores each once.
    bool Store(const fs::path& file) {
        EventLines lines(file);
        if (!lines.Opened()) {
            facility_.WriteLogEntry(kLog + file.string() + " could not be opened");
            return false;
        }
        name_ = file.filename().string();
        std::optional<NestedTransaction> transaction;
        if (connection_.Run("StoreMonitorEvents", [&](SQLite::Database&) {
                transaction.emplace(connection_);
                return kSuccess;
            }) != kSuccess)
            return false;
        StoreCounts counts;
        std::string line;
        bool whole = true;
        while (lines.Next(line, whole)) {
            if (whole)
                Add(lines.Number(), line);
            else
                Skip(lines.Number(), line);
            if (entries_.size() >= kMonitorEventsPerStore && !Flush(counts)) return false;
        }
        if (lines.Failed()) {
            facility_.WriteLogEntry(kLog + file.string() + " could not be read");
            return false;
        }
        if (!Flush(counts) || connection_.Run("StoreMonitorEvents", [&](SQLite::Database&) {
                transaction->commit();
                return kSuccess;
            }) != kSuccess)
            return false;
        result_.stored += counts.stored;
        result_.duplicates += counts.duplicates;
        result_.skipped += counts.rejected;
        SetAsideCollected(facility_, file, kLog);
        facility_.WriteLogEntry(kLog + file.string() + " Deleted");
        return true;
    }

private:
    bool Flush(StoreCounts& counts) {
        if (entries_.empty()) return true;
        StoreCounts batch;
        if (processor_.StoreAuditArray(entries_, batch) != kSuccess) return false;
        counts.stored += batch.stored;
        counts.duplicates += batch.duplicates;
        counts.rejected += batch.rejected;
        entries_.clear();
        return true;
    }

    // The line's fields as they were, but fit for the log.
    void Skip(std::size_t number, const std::string& line) {
        std::vector<std::string> fields = Split(line, '\t');
        for (auto& field : fields) field = AuditText(field);
        facility_.WriteLogEntry(kLog + "Bad Monitor Event Skipped: " + name_ + " line " +
                                std::to_string(number) + ": " + JoinTexts(fields, "\t"));
        ++result_.skipped;
    }

    void Add(std::size_t number, const std::string& line) {
        const auto event = ParseMonitorEventLine(line);
        const MonitorDoorLine* door = event ? Door(event->reader) : nullptr;
        AuditEntry entry;
        auto fate = HandEventFate::Bad;
        if (door && door->type == kVantor) {
            const auto resolved = ResolveTerminalEvent(connection_, door->door, event->code,
                                                       event->id, ToOleDate(event->time));
            if (resolved) entry = *resolved;
            fate = resolved ? HandEventFate::Kept : HandEventFate::Bad;
        } else if (door) {
            fate = ResolveHandEvent(processor_, facility_, door->door,
                                    {event->code, event->id, ToOleDate(event->time)},
                                    kHandEventCount, entry);
        }
        if (fate == HandEventFate::Kept) entries_.push_back(std::move(entry));
        if (fate == HandEventFate::Bad) Skip(number, line);
    }

    const MonitorDoorLine* Door(const MonitorDoorLine& reader) const {
        for (const auto& door : doors_)
            if (SameReader(door, reader)) return &door;
        return nullptr;
    }

    clsDBConnection& connection_;
    const clsFacility& facility_;
    clsAuditProcessor processor_;
    AuditFileResult& result_;
    std::vector<MonitorDoorLine> doors_;
    AuditEntries entries_;
    std::string name_;
};

bool Exists(const fs::path& file) {
    std::error_code error;
    return fs::exists(file, error);
}

// A monitor that locked the file before it was renamed may still be writing its line; its
// lock is released once the line is on disk. Later writers see the rename and start anew.
void WaitForWriter(const fs::path& file) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return;
    flock(descriptor, LOCK_EX);
    close(descriptor);
}

}  // namespace

std::optional<AuditFileResult> StoreMonitorEvents(clsDBConnection& connection, Ui& ui) {
    const MonitorFiles files = MonitorFilesOf(connection.Facility());
    if (!Exists(files.taken) && !Exists(files.events)) return std::nullopt;
    AuditFileResult result{files.events.filename().string()};
    // A taken file left by an interrupted run holds the older events.
    if (Exists(files.taken) && !TakenFileStore(connection, ui, result).Store(files.taken))
        return result;
    // Never over a taken file another program is storing just now.
    if (renameat2(AT_FDCWD, files.events.c_str(), AT_FDCWD, files.taken.c_str(),
                  RENAME_NOREPLACE) != 0)
        return result;
    WaitForWriter(files.taken);
    TakenFileStore(connection, ui, result).Store(files.taken);
    return result;
}

}  // namespace tessera
