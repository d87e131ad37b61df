#include "audit/MonitorEvents.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "audit/AuditProcessor.h"
#include "audit/AuditText.h"
#include "audit/BoundedLines.h"
#include "audit/CollectedAudits.h"
#include "audit/KeptMonitorLines.h"
#include "audit/MonitorEventLine.h"
#include "audit/MonitorFileNames.h"
#include "audit/PalmgateAudits.h"
#include "audit/TerminalEvents.h"
#include "base/HandEventTexts.h"
#include "base/Texts.h"
#include "catalog/DeviceTypes.h"
#include "platform/TextUtil.h"
#include "store/NestedTransaction.h"

namespace tessera {
namespace fs = std::filesystem;
namespace {

const std::string kLog = "StoreMonitorEvents: ";
// Far longer than any line the monitor writes.
constexpr std::size_t kLongestEventLine = 1024;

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

// Lines newly set aside in the kept file.
struct NewlyKept {
    std::int64_t awaiting = 0;  // their reader has no door
    std::int64_t unreadable = 0;
};

std::string KeptMessage(const NewlyKept& kept, bool toldOfAwaiting, const std::string& file) {
    std::vector<std::string> parts;
    if (kept.awaiting > 0 && !toldOfAwaiting)
        parts.push_back(
            std::to_string(kept.awaiting) +
            Text(0, " monitor events name a reader that no door has. They are kept in ") + file +
            Text(0, " and stored once a door has their reader again."));
    if (kept.unreadable > 0)
        parts.push_back(std::to_string(kept.unreadable) +
                        Text(0, " unreadable monitor event lines are kept in ") + file + ".");
    return JoinTexts(parts, "\r\n\r\n");
}

class MonitorEventStore {
public:
    MonitorEventStore(clsDBConnection& connection, Ui& ui, AuditFileResult& result)
        : connection_(connection),
          facility_(connection.Facility()),
          files_(MonitorFilesOf(facility_)),
          processor_(connection, ui),
          result_(result) {
        bool onLine = false;
        doors_ = OnLineDoorLines(connection, onLine);
        processor_.BuildPalmgateHistoryTable();
    }

    // Older events first: a taken file left by an interrupted run, then the kept lines when
    // one of them can be stored now, then the events file. Each step needs the one before.
    void Run() {
        awaitingBefore_ = AwaitingLines().size();
        if (Exists(files_.taken) && !Store(false)) return;
        if (AnyHasDoor(AwaitingLines()) && Take(files_.kept) && !Store(true)) return;
        if (!Take(files_.events)) return;
        WaitForWriter(files_.taken);
        Store(false);
    }

    // Says what was newly kept, and where: of lines awaiting a door only when none were
    // kept before, so that the person is told once while a reader stays without its door.
    void Tell(Ui& ui) {
        const std::string file = files_.kept.string();
        const std::size_t kept = KeptLines().size();
        result_.kept = static_cast<std::int64_t>(kept);
        if (kept > 0) result_.keptIn = file;
        const std::string text = KeptMessage(newlyKept_, awaitingBefore_ > 0, file);
        if (!text.empty()) ui.Message(text, Text(0, "Monitor Events Kept"), Icon::Exclamation);
    }

private:
    // Renames the file to the taken file, never over one another program is storing just now.
    bool Take(const fs::path& file) const {
        return renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, files_.taken.c_str(),
                         RENAME_NOREPLACE) == 0;
    }

    // The kept file's lines; none when it cannot be read.
    std::vector<std::string> KeptLines() const {
        try {
            return KeptMonitorLines(files_.kept).Lines();
        } catch (const std::exception& error) {
            facility_.WriteLogEntry(kLog + files_.kept.string() +
                                    " could not be read: " + error.what());
            return {};
        }
    }

    // The kept lines that are events.
    std::vector<std::string> AwaitingLines() const {
        std::vector<std::string> lines = KeptLines();
        std::erase_if(lines, [](const std::string& line) { return !KeptEventLine(line); });
        return lines;
    }

    bool AnyHasDoor(const std::vector<std::string>& lines) const {
        return std::any_of(lines.begin(), lines.end(), [this](const std::string& line) {
            const auto event = ParseMonitorEventLine(line);
            return event && Door(event->reader);
        });
    }

    // The taken file's events are stored and the lines that cannot be are added to the kept
    // file; then the taken file is set aside. retry: its lines come from the kept file. False
    // when the events could not be read or committed or the kept file not written; the taken
    // file then stays, so that reading it again stores each event once.
    bool Store(bool retry) {
        BoundedLines lines(files_.taken, kLongestEventLine);
        if (!lines.Opened()) {
            facility_.WriteLogEntry(kLog + files_.taken.string() + " could not be opened");
            return false;
        }
        std::optional<KeptMonitorLines> kept;
        try {
            kept.emplace(files_.kept);
        } catch (const std::exception& error) {
            facility_.WriteLogEntry(kLog + files_.kept.string() +
                                    " could not be read: " + error.what());
            return false;
        }
        std::optional<NestedTransaction> transaction;
        if (connection_.Run("StoreMonitorEvents", [&](SQLite::Database&) {
                transaction.emplace(connection_);
                return kSuccess;
            }) != kSuccess)
            return false;
        entries_.clear();
        Pass pass{*kept, retry};
        std::string line;
        bool whole = true;
        while (lines.Next(line, whole)) {
            Add(lines.Number(), line, whole, pass);
            if (entries_.size() >= kMonitorEventsPerStore && !Flush(pass.counts)) return false;
        }
        if (lines.Failed()) {
            facility_.WriteLogEntry(kLog + files_.taken.string() + " could not be read");
            return false;
        }
        // Kept before the commit: a failure stores none of the file's events.
        if (!Flush(pass.counts) || !SaveKept(pass) ||
            connection_.Run("StoreMonitorEvents", [&](SQLite::Database&) {
                transaction->commit();
                return kSuccess;
            }) != kSuccess)
            return false;
        Done(pass);
        return true;
    }

    struct Pass {
        KeptMonitorLines& kept;
        bool retry;
        StoreCounts counts = {};
        NewlyKept newlyKept = {};
        std::int64_t unreadable = 0;
    };

    bool SaveKept(const Pass& pass) {
        try {
            pass.kept.Save();
            return true;
        } catch (const std::exception& error) {
            facility_.WriteLogEntry(kLog + files_.kept.string() +
                                    " could not be written: " + error.what());
            return false;
        }
    }

    void Done(const Pass& pass) {
        result_.stored += pass.counts.stored;
        result_.duplicates += pass.counts.duplicates;
        result_.skipped += pass.counts.rejected + pass.unreadable;
        newlyKept_.awaiting += pass.newlyKept.awaiting;
        newlyKept_.unreadable += pass.newlyKept.unreadable;
        SetAsideCollected(facility_, files_.taken, kLog);
        facility_.WriteLogEntry(kLog + files_.taken.string() + " Deleted");
    }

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
    void Log(const std::string& what, std::size_t number, const std::string& line) {
        std::vector<std::string> fields = Split(line, '\t');
        for (auto& field : fields) field = AuditText(field);
        facility_.WriteLogEntry(kLog + what + ": " + files_.taken.filename().string() + " line " +
                                std::to_string(number) + ": " + JoinTexts(fields, "\t"));
    }

    void Unreadable(std::size_t number, const std::string& line, Pass& pass) {
        Log("Bad Monitor Event Skipped", number, line);
        ++pass.unreadable;
        if (pass.kept.KeepUnreadable(line)) ++pass.newlyKept.unreadable;
    }

    void AwaitDoor(std::size_t number, const std::string& line, Pass& pass) {
        if (!pass.kept.Keep(line) || pass.retry) return;
        Log("Monitor Event Kept, No Door Has Its Reader", number, line);
        ++pass.newlyKept.awaiting;
    }

    void Add(std::size_t number, const std::string& line, bool whole, Pass& pass) {
        if (!KeptEventLine(line)) {
            pass.kept.Keep(line);  // kept as unreadable before
            return;
        }
        const auto event = whole ? ParseMonitorEventLine(line) : std::nullopt;
        if (!event) return Unreadable(number, line, pass);
        const MonitorDoorLine* door = Door(event->reader);
        if (!door) return AwaitDoor(number, line, pass);
        AuditEntry entry;
        auto fate = HandEventFate::Bad;
        if (door->type == kVantor) {
            const auto resolved = ResolveTerminalEvent(connection_, door->door, event->code,
                                                       event->id, ToOleDate(event->time));
            if (resolved) entry = *resolved;
            fate = resolved ? HandEventFate::Kept : HandEventFate::Bad;
        } else {
            fate = ResolveHandEvent(processor_, facility_, door->door,
                                    {event->code, event->id, ToOleDate(event->time)},
                                    kHandEventCount, entry);
        }
        if (fate == HandEventFate::Kept) entries_.push_back(std::move(entry));
        if (fate == HandEventFate::Bad) Unreadable(number, line, pass);
    }

    const MonitorDoorLine* Door(const MonitorDoorLine& reader) const {
        for (const auto& door : doors_)
            if (SameReader(door, reader)) return &door;
        return nullptr;
    }

    clsDBConnection& connection_;
    const clsFacility& facility_;
    const MonitorFiles files_;
    clsAuditProcessor processor_;
    AuditFileResult& result_;
    std::vector<MonitorDoorLine> doors_;
    AuditEntries entries_;
    std::size_t awaitingBefore_ = 0;  // lines awaiting a door when the run began
    NewlyKept newlyKept_;
};

}  // namespace

std::optional<AuditFileResult> StoreMonitorEvents(clsDBConnection& connection, Ui& ui) {
    const MonitorFiles files = MonitorFilesOf(connection.Facility());
    if (!Exists(files.taken) && !Exists(files.events) && !Exists(files.kept)) return std::nullopt;
    AuditFileResult result{files.events.filename().string()};
    MonitorEventStore store(connection, ui, result);
    store.Run();
    store.Tell(ui);
    return result;
}

}  // namespace tessera
