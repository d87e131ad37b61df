/*
 * Parses QM audit text files into dated events: unresolved files yield events with a text or a
 * user slot, and resolved files yield audit entries for one door. Both cut fixed columns and take
 * each date from columns 41 to 62; a line whose date fails is recorded by its 1-based number and
 * skipped.
 */
#include "audit/QMAuditFiles.h"

#include "audit/AuditDate.h"
#include "audit/AuditFileNames.h"
#include "audit/AuditText.h"
#include "base/Windows1252.h"
#include "platform/TextUtil.h"

namespace tessera {
namespace {

constexpr std::size_t kHeaderFields = 8;
constexpr std::size_t kStampWidth = 22;

std::vector<std::string_view> Lines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        // A last line without LF still counts; a trailing LF adds no empty line, since the loop
        // stops at the end.
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Columns counted from 1, as text.
std::string_view Columns(std::string_view line, std::size_t first, std::size_t count) {
    // A start past the line gives an empty view, and substr shortens a count that runs past the
    // end.
    return first - 1 < line.size() ? line.substr(first - 1, count) : std::string_view();
}

std::string LineText(std::string_view bytes) { return AuditText(FromWindows1252(bytes)); }

std::string RightTrimmed(std::string_view bytes) {
    while (!bytes.empty() && bytes.back() == ' ') bytes.remove_suffix(1);
    return LineText(bytes);
}

// nullopt when the line is too short to hold an event text or its date cannot be.
std::optional<OleDate> EventDate(std::string_view line) {
    if (line.size() < 5) return std::nullopt;
    return ParseAuditDate(Columns(line, 41, 22));
}

}  // namespace

UnresolvedAuditFile ReadUnresolvedAuditFile(std::string_view bytes) {
    UnresolvedAuditFile file;
    const auto lines = Lines(bytes);
    std::size_t fields = 0;
    std::size_t next = 0;
    // The header ends once the lines read hold eight comma-separated fields in all: 5 on the first
    // line and 3 on the second end it after two lines.
    for (; next < lines.size() && fields < kHeaderFields; ++next) {
        const auto parts = Split(lines[next], ',');
        if (fields == 0) {
            const std::string_view first = parts[0];
            const auto tail =
                first.size() > kStampWidth ? first.substr(first.size() - kStampWidth) : first;
            file.stamp = FromWindows1252(Trim(tail));
        }
        fields += parts.size();
    }
    for (; next < lines.size(); ++next) {
        const std::string_view line = lines[next];
        const auto date = EventDate(line);
        if (!date) {
            file.badLines.push_back(next + 1);
            continue;
        }
        UnresolvedEvent event;
        // A User# line gives a slot number from columns 11 to 14; any other line gives its text
        // from columns 5 to 40.
        if (Columns(line, 5, 5) == "User#") {
            event.slot = LeadingNumber(RightTrimmed(Columns(line, 11, 4)));
        } else {
            event.text = RightTrimmed(Columns(line, 5, 36));
        }
        event.date = *date;
        file.events.push_back(std::move(event));
    }
    return file;
}

ResolvedAuditFile ReadResolvedAuditFile(std::string_view bytes, std::int32_t doorNumber) {
    ResolvedAuditFile file;
    const auto lines = Lines(bytes);
    std::size_t next = 0;
    while (next < lines.size() && lines[next].substr(0, 5) != "-----") ++next;
    // Without a dashes line, next passes the end and no line is read.
    next += 2;  // the dashes and the line after them
    for (; next < lines.size(); ++next) {
        std::string function;
        if (lines[next].find("Invalid User Attempt") != std::string_view::npos) {
            // The event is on the line after the Invalid User Attempt line, with function A; a
            // marker on the last line ends the file.
            if (++next == lines.size()) break;
            function = "A";
        }
        const std::string_view line = lines[next];
        const auto date = EventDate(line);
        if (!date) {
            file.badLines.push_back(next + 1);
            continue;
        }
        // Otherwise the function is the single character in column 2.
        if (function.empty()) function = LineText(Columns(line, 2, 1));
        file.entries.push_back({doorNumber, function, RightTrimmed(Columns(line, 5, 36)), *date});
    }
    return file;
}

}  // namespace tessera
