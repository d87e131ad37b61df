#include "audit/AuditArrayFile.h"

#include "audit/AuditDate.h"
#include "audit/AuditText.h"
#include "platform/OleDate.h"
#include "platform/TextUtil.h"

namespace tessera {
namespace {

std::optional<AuditEntry> EntryOfArrayLine(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto fields = Split(line, '\t');
    if (fields.size() != 4) return std::nullopt;
    const auto door = ParseInteger<std::int32_t>(fields[0]);
    const auto date = AuditMomentOfText(fields[1]);
    if (!door || *door < 0 || !date) return std::nullopt;
    return AuditEntry{*door, AuditText(fields[2]), AuditText(fields[3]), *date};
}

}  // namespace

std::string AuditArrayLine(const AuditEntry& entry) {
    return std::to_string(entry.DoorNumber) + "\t" + ShortDate(entry.EventDate) + " " +
           LongTime(entry.EventDate) + "\t" + AuditText(entry.Function) + "\t" +
           AuditText(entry.Name) + "\r\n";
}

AuditEntries ReadAuditArrayText(std::string_view text) {
    // A last line without its line end was cut short by a crash; the events it held are still
    // in the audit file they came from.
    text = text.substr(0, text.rfind('\n') + 1);
    AuditEntries entries;
    for (const auto& line : Split(text, '\n')) {
        if (auto entry = EntryOfArrayLine(line)) entries.push_back(std::move(*entry));
    }
    return entries;
}

}  // namespace tessera
