// tessera audits collect | purge | mask | list

#include <limits>

#include "audit/AuditCollection.h"
#include "audit/AuditMask.h"
#include "audit/AuditPurge.h"
#include "cli/Commands.h"
#include "cli/DateArgs.h"
#include "cli/Output.h"
#include "cli/ScheduleArgs.h"
#include "cli/Session.h"
#include "store/AuditStore.h"

namespace tessera::cli {
namespace {

// OleDate counts days, so one minute is 1/1440 of a day, about 0.000694.
constexpr OleDate kOneMinute = 1.0 / (24 * 60);

// Options of audits mask. NewMask gives --default precedence over --set, and --set precedence over
// --keep.
struct MaskOptions {
    std::string set;
    bool useDefault = false;
    std::string keep;
};

// since and until stay as text until Period parses them; empty means unbounded.
struct ListOptions {
    std::int32_t door = 0;
    std::int64_t limit = 100;
    std::string since;
    std::string until;
};

// Prints one line per collected file, adding the unreadable and kept parts only when they are
// non-zero, then the totals. The result follows result.ok, so the per-file lines are printed even
// when collection failed.
bool Collect(Session& s) {
    const CollectionResult result = CollectAudits(*s.connection, s.ui);
    std::int64_t stored = 0, duplicates = 0;
    for (const auto& file : result.files) {
        s.out << file.file << ": " << file.stored << " stored, " << file.duplicates
              << " duplicates skipped" << (file.skipped ? ", " : "")
              << (file.skipped ? std::to_string(file.skipped) + " unreadable" : "")
              << (file.kept ? ", " + std::to_string(file.kept) + " kept in " + file.keptIn : "")
              << "\n";
        stored += file.stored;
        duplicates += file.duplicates;
    }
    s.out << "Total: " << stored << " stored, " << duplicates << " duplicates skipped\n";
    return result.ok;
}

std::int64_t AuditCount(Session& s) { return AuditStore(*s.connection).CountAudits(); }

bool Purge(Session& s) {
    // The count is taken before purging so the number removed can be printed as the difference
    // from a fresh count afterwards.
    const std::int64_t before = AuditCount(s);
    if (PurgeAudits(*s.facility, *s.connection, s.ui) != kSuccess) return false;
    s.out << (before - AuditCount(s)) << " audits purged, " << AuditCount(s) << " kept\n";
    return true;
}

std::optional<std::string> NewMask(const MaskOptions& o) {
    if (o.useDefault) return kDefaultAuditsToSave;
    if (!o.set.empty()) {
        // A --set value is padded with 0 or cut to kAuditMaskLength, and its first character,
        // event code 0, is always cleared. For example, if the length were 4, --set 11 would
        // become 0100. An empty --set falls through to --keep.
        if (o.set.find_first_not_of("01") != std::string::npos) return std::nullopt;
        std::string mask = o.set;
        mask.resize(kAuditMaskLength, '0');
        mask[0] = '0';
        return mask;
    }
    // With no option at all the mask is empty, which Mask takes as a request only to show the
    // current mask.
    if (o.keep.empty()) return "";
    const auto codes = ParseNumberListArg(o.keep);
    // A --keep list that does not parse is reported the same way as a bad --set.
    if (!codes) return std::nullopt;
    return AuditMaskOfCodes({codes->begin(), codes->end()});
}

bool Mask(Session& s, const MaskOptions& o) {
    const auto mask = NewMask(o);
    if (!mask) {
        s.err << "--set takes 0 and 1 characters, --keep event codes such as 7,13\n";
        return false;
    }
    bool restartMonitor = false;
    // Saving is skipped for the empty mask. Either way the facility's AuditsToSave is printed, so
    // after a save it shows the stored value.
    if (!mask->empty() &&
        SaveAuditMask(*s.facility, *s.connection, s.ui, *mask, false, restartMonitor) != kSuccess)
        return false;
    s.out << s.facility->AuditsToSave << "\n";
    return true;
}

// The bounds of --since and --until; a date alone as --until takes in the whole day.
bool Period(std::ostream& err, const ListOptions& o, OleDate& since, OleDate& until) {
    // Missing bounds become 0 and the largest OleDate, so an open-ended list covers every stored
    // date.
    const auto from = o.since.empty() ? std::optional<OleDate>(0) : ParseDateArg(o.since);
    const auto to = o.until.empty() ? std::optional<OleDate>(std::numeric_limits<OleDate>::max())
                                    : ParseEndDateArg(o.until);
    if (!from || !to) {
        err << "Dates are YYYY-MM-DD or YYYY-MM-DD HH:MM.\n";
        return false;
    }
    since = *from;
    until = *to;
    return true;
}

bool List(Session& s, const ListOptions& o, const OutputOptions& output) {
    OleDate since = 0, until = 0;
    if (!Period(s.err, o, since, until)) return false;
    Table table({"Door", "Date", "Function", "Name"});
    // Until the end of the given minute.
    for (const AuditEntry& audit :
         AuditStore(*s.connection).GetAudits(o.door, since, until + kOneMinute, o.limit)) {
        table.Add({std::to_string(audit.DoorNumber),
                   ShortDate(audit.EventDate) + " " + LongTime(audit.EventDate), audit.Function,
                   audit.Name});
    }
    table.Print(s.out, output);
    return true;
}

}  // namespace

void AddAuditCommands(CLI::App& app, CliContext& context) {
    CLI::App* audits = app.add_subcommand("audits", "Collect, list and purge the audit trails");
    // Exactly one of collect, purge, mask and list must follow audits.
    audits->require_subcommand(1);
    audits->add_subcommand("collect", "Store the audit files of the export folder")
        ->callback([&context] {
            WithOpenFacility(context, Command::Audits, [](Session& s) { return Collect(s); });
        });
    audits->add_subcommand("purge", "Keep half of the Max Audits setting, oldest rows first")
        ->callback([&context] {
            WithOpenFacility(context, Command::Settings, [](Session& s) { return Purge(s); });
        });
    // The options live in shared objects captured by the callbacks, because CLI11 fills them while
    // parsing, after this function has returned.
    auto mask = std::make_shared<MaskOptions>();
    CLI::App* maskCommand =
        audits->add_subcommand("mask", "Show or set which hand reader events are kept");
    maskCommand->add_option("--set", mask->set, "The mask itself: 0 and 1 by event code");
    maskCommand->add_flag("--default", mask->useDefault, "The default mask");
    maskCommand->add_option("--keep", mask->keep, "Event codes to keep, such as 1,3,7");
    maskCommand->callback([&context, mask] {
        WithOpenFacility(context, Command::Settings, [mask](Session& s) { return Mask(s, *mask); });
    });
    auto list = std::make_shared<ListOptions>();
    CLI::App* listCommand = audits->add_subcommand("list", "Stored audits, newest first");
    listCommand->add_option("--door", list->door, "Only this door number");
    listCommand->add_option("--limit", list->limit, "At most this many, the newest (default 100)");
    listCommand->add_option("--since", list->since, "From YYYY-MM-DD [HH:MM]");
    listCommand->add_option("--until", list->until, "To YYYY-MM-DD [HH:MM]; a date alone: its end");
    const auto output = AddOutputOptions(*listCommand, true);
    listCommand->callback([&context, list, output] {
        WithOpenFacility(context, Command::Audits,
                         [list, output](Session& s) { return List(s, *list, *output); });
    });
}

}  // namespace tessera::cli
