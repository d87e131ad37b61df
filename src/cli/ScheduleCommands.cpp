// tessera timezone | holiday | autounlock

#include "cli/Commands.h"
#include "cli/DateArgs.h"
#include "cli/Output.h"
#include "cli/ScheduleArgs.h"
#include "cli/Session.h"
#include "model/ScheduleRules.h"
#include "store/ScheduleStore.h"

namespace tessera::cli {
namespace {

// Implements the timezone, holiday and autounlock command groups. AddScheduleCommands registers
// each group with CLI11, and all three share one ScheduleOptions. Each callback runs its work
// through Run, which opens the facility for the almanac command. Set and add commands parse the
// raw option strings with the ScheduleArgs and date helpers, fill a record, and pass it to the
// model's save-with-rules functions. List commands read the store and print a Table in the
// requested output form. Set and delete commands report through TellChange, while add commands
// print the new record's number instead.
struct ScheduleOptions {
    std::int32_t number = 0;
    std::string name;
    // HH:MM for time zones and auto-unlocks, a date with optional time for holidays.
    std::string start;
    std::string end;
    std::string days;
    // Holiday mode as a name; HolidayMode converts it.
    std::string mode;
};

bool Fail(std::ostream& err, const std::string& why) {
    err << why << "\n";
    return false;
}

// Both times are parsed before either is checked, and the outputs are written only when both are
// valid.
bool Times(std::ostream& err, const ScheduleOptions& o, OleDate& start, OleDate& end) {
    const auto from = ParseTimeArg(o.start);
    const auto to = ParseTimeArg(o.end);
    if (!from || !to) return Fail(err, "Times are HH:MM.");
    start = *from;
    end = *to;
    return true;
}

// mask is written only when the text is a valid seven-character mask.
bool Days(std::ostream& err, const ScheduleOptions& o, std::string& mask) {
    const auto days = ParseDayMaskArg(o.days);
    if (!days) return Fail(err, "Days are seven 0/1 characters, Sunday first, e.g. 0111110.");
    mask = *days;
    return true;
}

bool ListTimeZones(Session& s, const OutputOptions& output) {
    Table table({"Number", "Name", "Times", "Days"});
    // Always eight rows, one per fixed zone number; one unreadable zone fails the listing.
    for (std::int32_t number = 1; number <= 8; ++number) {
        TimeZoneRecord zone;
        if (ScheduleStore(*s.connection).GetTimeZone(number, zone) != kSuccess)
            return Fail(s.err, "Unable to read the time zones.");
        table.Add({std::to_string(number), zone.Name,
                   FormatTimeArg(zone.StartTime) + "-" + FormatTimeArg(zone.EndTime),
                   zone.TZWeekdays.substr(0, 7)});
    }
    table.Print(s.out, output);
    return true;
}

bool SetTimeZone(Session& s, const ScheduleOptions& o) {
    // Times and mask start as zero and empty and are filled by Times and Days before the save.
    TimeZoneEntry entry{o.number, o.name, 0, 0, ""};
    if (!Times(s.err, o, entry.StartTime, entry.EndTime) || !Days(s.err, o, entry.DOWMask))
        return false;
    return SaveTimeZoneWithRules(entry, *s.connection, s.ui) == kSuccess &&
           TellChange(s, "Time zone " + std::to_string(o.number) + " is " + o.name + ", " +
                             o.start + "-" + o.end + " on days " + o.days);
}

// Maps each mode name to the code stored in the holiday record. HolidayModeName is its inverse and
// shows "?" for any other code.
std::optional<std::int32_t> HolidayMode(const std::string& mode) {
    if (mode == "passage") return 1;
    if (mode == "secure") return 2;
    if (mode == "lockout") return 4;
    return std::nullopt;
}

std::string HolidayModeName(std::int32_t mode) {
    return mode == 1 ? "passage" : mode == 2 ? "secure" : mode == 4 ? "lockout" : "?";
}

bool AddHoliday(Session& s, const ScheduleOptions& o) {
    const auto start = ParseDateArg(o.start);
    // The end date goes through ParseEndDateArg, which the option help says makes a bare date end
    // at 23:59.
    const auto end = ParseEndDateArg(o.end);
    const auto mode = HolidayMode(o.mode);
    // Date errors are reported before a bad mode.
    if (!start || !end) return Fail(s.err, "Dates are YYYY-MM-DD or YYYY-MM-DD HH:MM.");
    if (!mode) return Fail(s.err, "The mode is passage, secure or lockout.");
    // Number starts at 0 and is printed after the save, as the number the help promises.
    HolidayRecord holiday{0, o.name, *start, *end, "", *mode};
    if (SaveHolidayWithRules(holiday, *s.connection, s.ui) != kSuccess) return false;
    s.out << holiday.Number << "\n";
    return true;
}

bool ListHolidays(Session& s, const OutputOptions& output) {
    std::vector<HolidayRecord> holidays;
    if (ScheduleStore(*s.connection).GetHolidays(holidays) != kSuccess)
        return Fail(s.err, "Unable to read the holidays.");
    Table table({"Number", "Name", "Start", "End", "Mode"});
    for (const auto& h : holidays) {
        table.Add({std::to_string(h.Number), h.Name, FormatDateArg(h.StartDateTime),
                   FormatDateArg(h.EndDateTime), HolidayModeName(h.Mode)});
    }
    table.Print(s.out, output);
    return true;
}

bool AddAutoUnlock(Session& s, const ScheduleOptions& o) {
    // Times and mask are zero and empty until Times and Days fill them.
    AutoUnlockRecord autoUnlock{0, o.name, 0, 0, "", ""};
    if (!Times(s.err, o, autoUnlock.StartTime, autoUnlock.EndTime) ||
        !Days(s.err, o, autoUnlock.DOWMask))
        return false;
    if (SaveAutoUnlockWithRules(autoUnlock, *s.connection, s.ui) != kSuccess) return false;
    s.out << autoUnlock.Number << "\n";
    return true;
}

bool ListAutoUnlocks(Session& s, const OutputOptions& output) {
    std::vector<AutoUnlockRecord> autoUnlocks;
    if (ScheduleStore(*s.connection).GetAutoUnlocks(autoUnlocks) != kSuccess)
        return Fail(s.err, "Unable to read the auto-unlocks.");
    Table table({"Number", "Name", "Times", "Days"});
    for (const auto& a : autoUnlocks) {
        table.Add({std::to_string(a.Number), a.Name,
                   FormatTimeArg(a.StartTime) + "-" + FormatTimeArg(a.EndTime), a.DOWMask});
    }
    table.Print(s.out, output);
    return true;
}

template <typename Work>
void Run(CliContext& context, Work work) {
    // Every schedule command is checked against the one almanac permission.
    WithOpenFacility(context, Command::Almanac, work);
}

// A list command of the group, written as the options ask.
template <typename Lister>
void AddListCommand(CLI::App& group, CliContext& context, const std::string& help, Lister lister) {
    CLI::App* list = group.add_subcommand("list", help);
    const auto output = AddOutputOptions(*list, true);
    // context is captured by reference and must outlive the parse.
    list->callback([&context, output, lister] {
        Run(context, [output, lister](Session& s) { return lister(s, *output); });
    });
}

// Each subcommand binds its options into the shared struct. Only one subcommand runs per call, so
// the reuse of number, name and times never clashes.
void AddTimeZoneCommands(CLI::App& app, CliContext& context, std::shared_ptr<ScheduleOptions> o) {
    CLI::App* group = app.add_subcommand("timezone", "The facility's eight time zones");
    group->require_subcommand(1);
    AddListCommand(*group, context, "List the time zones", ListTimeZones);
    CLI::App* set = group->add_subcommand("set", "Define time zone N (2 to 8)");
    set->add_option("N", o->number, "Time zone number")->required();
    set->add_option("--name", o->name, "Name")->required();
    set->add_option("--start", o->start, "HH:MM")->required();
    set->add_option("--end", o->end, "HH:MM")->required();
    set->add_option("--days", o->days, "Seven 0/1, Sunday first")->required();
    set->callback([&context, o] { Run(context, [o](Session& s) { return SetTimeZone(s, *o); }); });
    CLI::App* clear = group->add_subcommand("clear", "Make time zone N undefined");
    clear->add_option("N", o->number, "Time zone number")->required();
    clear->callback([&context, o] {
        Run(context, [o](Session& s) {
            return DeleteTimeZoneWithRules(o->number, *s.connection, s.ui) == kSuccess &&
                   TellChange(s, "Time zone " + std::to_string(o->number) + " cleared");
        });
    });
}

void AddHolidayCommands(CLI::App& app, CliContext& context, std::shared_ptr<ScheduleOptions> o) {
    CLI::App* group =
        app.add_subcommand("holiday", "Holidays, during which doors take a fixed mode");
    group->require_subcommand(1);
    CLI::App* add = group->add_subcommand("add", "Add a holiday; prints its number");
    add->add_option("--name", o->name, "Name")->required();
    add->add_option("--start", o->start, "YYYY-MM-DD [HH:MM]")->required();
    add->add_option("--end", o->end, "YYYY-MM-DD [HH:MM]; a date alone ends at 23:59")->required();
    add->add_option("--mode", o->mode, "passage, secure or lockout")->required();
    add->callback([&context, o] { Run(context, [o](Session& s) { return AddHoliday(s, *o); }); });
    AddListCommand(*group, context, "List the holidays", ListHolidays);
    CLI::App* remove = group->add_subcommand("delete", "Delete holiday N");
    remove->add_option("N", o->number, "Holiday number")->required();
    remove->callback([&context, o] {
        Run(context, [o](Session& s) {
            return DeleteHolidayWithRules(o->number, *s.connection, s.ui) == kSuccess &&
                   TellChange(s, "Holiday " + std::to_string(o->number) + " deleted");
        });
    });
}

void AddAutoUnlockCommands(CLI::App& app, CliContext& context, std::shared_ptr<ScheduleOptions> o) {
    CLI::App* group =
        app.add_subcommand("autounlock", "Auto-unlocks: doors open on chosen days and times");
    group->require_subcommand(1);
    CLI::App* add = group->add_subcommand("add", "Add an auto-unlock; prints its number");
    add->add_option("--name", o->name, "Name")->required();
    add->add_option("--start", o->start, "HH:MM")->required();
    add->add_option("--end", o->end, "HH:MM")->required();
    add->add_option("--days", o->days, "Seven 0/1, Sunday first")->required();
    add->callback(
        [&context, o] { Run(context, [o](Session& s) { return AddAutoUnlock(s, *o); }); });
    AddListCommand(*group, context, "List the auto-unlocks", ListAutoUnlocks);
    CLI::App* remove = group->add_subcommand("delete", "Delete auto-unlock N");
    remove->add_option("N", o->number, "Auto-unlock number")->required();
    remove->callback([&context, o] {
        Run(context, [o](Session& s) {
            return DeleteAutoUnlockWithRules(o->number, *s.connection, s.ui) == kSuccess &&
                   TellChange(s, "Auto-unlock " + std::to_string(o->number) + " deleted");
        });
    });
}

}  // namespace

void AddScheduleCommands(CLI::App& app, CliContext& context) {
    // One options object for all three groups, kept alive by the callbacks that capture it.
    auto options = std::make_shared<ScheduleOptions>();
    AddTimeZoneCommands(app, context, options);
    AddHolidayCommands(app, context, options);
    AddAutoUnlockCommands(app, context, options);
}

}  // namespace tessera::cli
