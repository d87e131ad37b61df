/*
 * Trims the Audits table to half of AuditQtyMax, removing the oldest rows. All of it runs inside
 * connection.Run and a nested transaction. When purged audits are to be saved, the rows to delete
 * are first written to a dated file under OldAudits/<facility name>, one "door;function;name;date
 * time" line each.
 */
#include "audit/AuditPurge.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "base/Texts.h"
#include "platform/Files.h"
#include "store/AuditStore.h"
#include "store/NestedTransaction.h"

namespace tessera {
namespace {

// mmddyy.txt, then mmddyyA.txt to mmddyyZ.txt; nullopt when every name is taken.
std::optional<std::filesystem::path> FreePurgeFile(const std::filesystem::path& folder,
                                                   OleDate today) {
    const CivilDateTime day = FromOleDate(today);
    char stem[16];
    // The stem is two digits each for month, day and the last two digits of the year.
    std::snprintf(stem, sizeof stem, "%02d%02d%02d", day.month, day.day, day.year % 100);
    if (!std::filesystem::exists(folder / (std::string(stem) + ".txt")))
        return folder / (std::string(stem) + ".txt");
    // With the unlettered name, this allows at most 27 purge files a day.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const auto file = folder / (std::string(stem) + letter + ".txt");
        if (!std::filesystem::exists(file)) return file;
    }
    return std::nullopt;
}

std::string PurgedLines(const std::vector<NamedAudit>& audits) {
    std::string lines;
    for (const auto& [audit, doorName] : audits) {
        // A blank door name falls back to the door number.
        const std::string door = doorName.empty() ? std::to_string(audit.DoorNumber) : doorName;
        lines += door + ";" + audit.Function + ";" + audit.Name + ";" + ShortDate(audit.EventDate) +
                 " " + LongTime(audit.EventDate) + "\r\n";
    }
    return lines;
}

}  // namespace

Status PurgeAudits(const clsFacility& facility, clsDBConnection& connection, Ui& ui) {
    return connection.Run("PurgeAudits", [&](SQLite::Database&) {
        AuditStore audits(connection);
        // In the default rounding mode, halves round to even: 100001 gives 50000.5, which keeps
        // 50000.
        const auto keep = static_cast<std::int64_t>(std::nearbyint(facility.AuditQtyMax / 2.0));
        const std::int64_t total = audits.CountAudits();
        if (total <= keep) return kSuccess;
        // For example, 60000 rows with a maximum of 100000 keep 50000, so 10000 are purged.
        const std::int64_t excess = total - keep;
        NestedTransaction transaction(connection);
        if (facility.SavePurgedAudits) {
            const auto folder = facility.Paths().OldAudits() / facility.FacilityName;
            EnsureFolder(folder);
            const auto file = FreePurgeFile(folder, facility.GetClock().Today());
            if (!file) {
                ui.Message(Text(0, "Unable to save purged audits"),
                           Text(0, "Existing Files Found in OldAudits Folder"), Icon::Exclamation);
                // Nothing is deleted and the transaction is not committed.
                return kSuccess;
            }
            // The lines reach the disk before any row goes.
            WriteFileAtomic(*file, PurgedLines(audits.GetOldestAudits(excess)));
        }
        audits.DeleteOldestAudits(excess);
        transaction.commit();
        return kSuccess;
    });
}

bool AgreeToSaveBeforePurge(Ui& ui) {
    return ui.MsgBox(Text(0, "Setting changes will be saved before purging. Continue?"),
                     Buttons::OKCancel, Icon::Question, Text(0, "Purge Audits")) == Answer::OK;
}

}  // namespace tessera
