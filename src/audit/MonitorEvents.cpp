#include "audit/MonitorEvents.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>

#include "audit/AuditProcessor.h"
#include "audit/CollectedAudits.h"
#include "audit/MonitorEventLine.h"
#include "audit/MonitorFileNames.h"
#include "audit/PalmgateAudits.h"
#include "audit/TerminalEvents.h"
#include "catalog/DeviceTypes.h"
#include "base/HandEventTexts.h"
#include "platform/Files.h"
#include "platform/TextUtil.h"

namespace tessera {
namespace fs = std::filesystem;
namespace {

const std::string kLog = "StoreMonitorEvents: ";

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

    // False when the events could not be read or committed; the file then stays.
    bool Store(const fs::path& file) {
        std::string text;
        try {
            text = ReadWholeFile(file);
        } catch (const std::exception& error) {
            facility_.WriteLogEntry(kLog + error.what());
            return false;
        }
        auto lines = Split(text, '\n');
        // What follows the last line end was cut short.
        if (!lines.back().empty()) Skip(lines.back());
        lines.pop_back();
        for (auto& line : lines) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            Add(line);
        }
        StoreCounts counts;
        if (!entries_.empty() && processor_.StoreAuditArray(entries_, counts) != kSuccess)
            return false;
        result_.stored += counts.stored;
        result_.duplicates += counts.duplicates;
        result_.skipped += counts.rejected;
        SetAsideCollected(facility_, file, kLog);
        facility_.WriteLogEntry(kLog + file.string() + " Deleted");
        return true;
    }

private:
    void Skip(const std::string& line) {
        facility_.WriteLogEntry(kLog + "Bad Monitor Event Skipped: " + line);
        ++result_.skipped;
    }

    void Add(const std::string& line) {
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
        if (fate == HandEventFate::Bad) Skip(line);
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
