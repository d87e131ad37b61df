// tessera door add | edit | list | show | delete | pending | calendar

#include "base/Texts.h"
#include "catalog/DeviceSpecFactory.h"
#include "catalog/DeviceTypes.h"
#include "catalog/HandReaderSpecs.h"
#include "catalog/OfflineLockSpecs.h"
#include "catalog/TerminalSpec.h"
#include "cli/Commands.h"
#include "cli/LockTypes.h"
#include "cli/Session.h"
#include "model/DoorSaveRules.h"
#include "model/DoorStatus.h"
#include "platform/TextUtil.h"
#include "store/DoorStore.h"
#include "store/ScheduleStore.h"

namespace tessera::cli {
namespace {

// Parsed options for every door subcommand; one instance is shared by all of them. An empty string
// (name, type, firstPersonIn, ip) or an empty optional means the option was not given, so an edit
// keeps the stored value.
struct DoorOptions {
    std::int32_t id = 0;
    std::string name;
    std::string type;
    // Optional rather than plain strings so a given but empty value differs from a missing one: an
    // empty group or notes clears the field, and an empty credential list selects none.
    std::optional<std::string> credentials;
    std::optional<std::string> group;
    std::optional<std::string> notes;
    std::optional<std::int32_t> capacity;
    std::string firstPersonIn;
    std::string ip;
    std::optional<std::int32_t> port;
    std::optional<std::int32_t> readerAddress;
    std::optional<std::int32_t> addHoliday, removeHoliday, addAutoUnlock, removeAutoUnlock;
};

// Always returns false, so callers can report and fail in one expression with return Fail(...) or
// after ||.
bool Fail(std::ostream& err, const std::string& why) {
    err << why << "\n";
    return false;
}

template <typename SpecType>
SpecType* As(clsDevice& door) {
    // dynamic_cast on a pointer yields null when the door's lock spec is not of that type, which
    // the callers use to tell lock families apart.
    return dynamic_cast<SpecType*>(&door.LockSpec());
}

// The capacity field of the door window: from 1 to the lock type's own capacity, or to the
// door's when it was stored with more.
bool ApplyCapacity(std::ostream& err, std::int32_t capacity, clsDevice& door,
                   const clsFacility& facility) {
    // Mechanical doors are refused before any range check.
    clsDeviceSpec& lock = door.LockSpec();
    if (door.DevType == kMechanical)
        return Fail(err, Text(0, "This lock type has no user capacity."));
    const std::int32_t limit = UserCapacityLimit(door, facility);
    // With a limit of 500, for example, --capacity 0 or 501 is refused and 500 is stored.
    if (capacity < 1 || capacity > limit) {
        return Fail(err, Text(0, "Invalid user capacity: ") + std::to_string(capacity) + " (" +
                             Text(0, "from 1 to ") + std::to_string(limit) + Text(0, " for ") +
                             clsDeviceTypes().GetLocalName(door.DevType) + ")");
    }
    // The door's field is read back from the spec after setting, so door and spec hold the same
    // value.
    lock.SetUserCapacity(capacity);
    door.UserCapacity = lock.UserCapacity();
    return true;
}

// Puts the options into the door; false (told why) for values the lock cannot take.
bool ApplyOptions(std::ostream& err, const DoorOptions& o, clsDevice& door,
                  std::int32_t offeredCredentials, const clsFacility& facility) {
    // An empty name means --name was not given; the stored name stays.
    if (!o.name.empty()) door.Name = o.name;
    // The door window trims the group too; the save rules trim only the name so far.
    if (o.group) door.GroupName = *o.group;
    if (o.notes) door.Notes = *o.notes;
    if (o.credentials) {
        // An empty list selects none, which the save rules refuse as the window does.
        const auto mask = Trim(*o.credentials).empty() ? std::optional<std::int32_t>(0)
                                                       : ParseCredentialTypes(*o.credentials);
        // ParseCredentialTypes gives no value for an unknown word; an empty list bypasses it with
        // mask 0.
        if (!mask)
            return Fail(err, "Credential types are pin, ibutton, tarnex, card, hid, hand: " +
                                 *o.credentials);
        // Any bit of the mask outside the offered bits refuses the whole list, e.g. asking for
        // hand on a type that offers only pin and card.
        if ((*mask & ~offeredCredentials) != 0)
            return Fail(err, "This lock type does not accept all of: " + *o.credentials +
                                 "\nIt accepts: " + CredentialTypeNames(offeredCredentials));
        door.CredentialSupport = *mask;
    }
    // Steps run in order and stop at the first refusal; fields set earlier may already be changed
    // in door, but every caller returns without saving it.
    if (o.capacity && !ApplyCapacity(err, *o.capacity, door, facility)) return false;
    if (!o.firstPersonIn.empty()) {
        auto* lock = As<clsOfflineLockSpec>(door);
        if (!lock) return Fail(err, "This lock type has no First Person In setting.");
        lock->SetUseFPI(IEquals(o.firstPersonIn, "yes"));
    }
    // Only consulted when the lock is neither a hand reader spec nor a terminal spec.
    const bool network = !o.ip.empty() || o.port || o.readerAddress;
    if (auto* reader = As<clsDSZEL>(door)) {
        if (!o.ip.empty()) {
            reader->SetConnectionType(0);
            reader->SetTCPIPAddress(o.ip);
        }
        if (o.readerAddress) reader->SetreaderAddress(*o.readerAddress);
    } else if (auto* terminal = As<clsDSVTR>(door)) {
        if (!o.ip.empty()) {
            terminal->SetConnectionType(0);
            terminal->SetTCPIPAddress(o.ip);
        }
        if (o.port) terminal->SetPortNumber(*o.port);
        if (o.readerAddress) terminal->SetreaderAddress(*o.readerAddress);
    } else if (network) {
        // Lock types without a network spec refuse --ip, --port and --reader-address.
        return Fail(err, "Only networked readers have an address and port.");
    }
    return true;
}

bool SaveEdit(Session& session, DoorEdit& edit, bool printNumber) {
    // Saving goes through the door save rules; any result other than kSuccess is a failure and
    // nothing is printed.
    if (SaveDoorWithRules(edit, *session.connection, *session.facility, session.ui) != kSuccess)
        return false;
    // Only Add passes true, so the add command prints the saved door's number as its help
    // promises.
    if (printNumber) session.out << edit.door.ID << "\n";
    return true;
}

bool Add(Session& session, const DoorOptions& o) {
    const clsDeviceTypes types;
    std::string refusal;
    // ParseLockType returns 0 for an unusable type and fills refusal with the reason.
    const std::int32_t type = ParseLockType(o.type, types, refusal);
    if (type == 0) return Fail(session.err, refusal);
    DoorEdit edit = NewDoorEdit(*session.connection, type);
    // A new door's credentials are checked against the chosen type's default credential mask.
    if (!ApplyOptions(session.err, o, edit.door, types.GetDefCredBitMaskByType(type),
                      *session.facility))
        return false;
    return SaveEdit(session, edit, true);
}

bool LoadDoor(Session& session, std::int32_t id, DoorEdit& edit) {
    // True after a successful load; otherwise the missing number is reported and Fail's false
    // returned.
    return LoadDoorEdit(*session.connection, id, edit) == kSuccess ||
           Fail(session.err, "No door number " + std::to_string(id));
}

bool Edit(Session& session, const DoorOptions& o) {
    DoorEdit edit(*session.connection);
    if (!LoadDoor(session, o.id, edit)) return false;
    std::int32_t type = edit.door.DevType;
    const clsDeviceTypes types;
    std::string refusal;
    // Without --type the stored type stays; with it the parsed type replaces it inside the
    // condition, and 0 refuses.
    if (!o.type.empty() && (type = ParseLockType(o.type, types, refusal)) == 0)
        return Fail(session.err, refusal);
    // Called even when the type is unchanged; the mask it returns is what ApplyOptions checks
    // credentials against.
    const std::int32_t offered = ChangeDoorLockType(edit, type, *session.facility);
    if (!ApplyOptions(session.err, o, edit.door, offered, *session.facility)) return false;
    // Stamped with the facility clock, not the system clock, before saving.
    edit.door.LastModified = session.facility->GetClock().Now();
    return SaveEdit(session, edit, false) &&
           TellChange(session, "Changed door " + std::to_string(o.id));
}

bool Calendar(Session& session, const DoorOptions& o) {
    DoorEdit edit(*session.connection);
    if (!LoadDoor(session, o.id, edit)) return false;
    // Adding skips a number already linked, so links never duplicate; removing erases every copy.
    // Add runs first, so the same number given to both add and remove ends up unlinked.
    const auto change = [](std::vector<std::int32_t>& list, const std::optional<std::int32_t>& add,
                           const std::optional<std::int32_t>& remove) {
        if (add && std::find(list.begin(), list.end(), *add) == list.end()) list.push_back(*add);
        if (remove) list.erase(std::remove(list.begin(), list.end(), *remove), list.end());
    };
    change(edit.holidays, o.addHoliday, o.removeHoliday);
    change(edit.autoUnlocks, o.addAutoUnlock, o.removeAutoUnlock);
    edit.door.LastModified = session.facility->GetClock().Now();
    return SaveEdit(session, edit, false) &&
           TellChange(session, "Changed door " + std::to_string(o.id) + "'s calendar");
}

const char* ProgrammingState(const DeviceRecord& door) {
    // Mechanical doors report not programmable whatever their Programmed flag says.
    if (door.DevType == kMechanical) return "not programmable";
    return door.Programmed ? "programmed" : "needs programming";
}

Table DoorTable() { return Table({"Number", "Name", "Lock type", "State"}); }

void AddDoor(Table& table, const DeviceRecord& door, const clsDeviceTypes& types) {
    table.Add({std::to_string(door.ID), door.Name, types.GetLocalName(door.DevType),
               ProgrammingState(door)});
}

// The doors, after the transfer tool's log has told which ones it programmed.
bool ReadDoors(Session& session, std::vector<DeviceRecord>& doors) {
    // Must run before GetAllDevices; reading first would return Programmed flags the log has not
    // yet updated.
    UpdateDoorProgrammedStatus(*session.connection);
    return DoorStore(*session.connection).GetAllDevices(doors) == kSuccess ||
           Fail(session.err, "Unable to read the doors.");
}

bool List(Session& session, const OutputOptions& output) {
    std::vector<DeviceRecord> doors;
    if (!ReadDoors(session, doors)) return false;
    const clsDeviceTypes types;
    Table table = DoorTable();
    for (const auto& door : doors) AddDoor(table, door, types);
    table.Print(session.out, output);
    return true;
}

// The names of the numbered entries the door links, in the door's order.
template <typename Entry>
std::string LinkedNames(const std::vector<std::int32_t>& numbers, const std::vector<Entry>& all) {
    std::vector<std::string> names;
    for (const std::int32_t number : numbers) {
        // Linear search per number; a number with no matching entry shows as the number itself,
        // e.g. holidays 3 and 9 with only 3 stored give 3's name and "9".
        const auto it = std::find_if(all.begin(), all.end(),
                                     [number](const Entry& e) { return e.Number == number; });
        names.push_back(it == all.end() ? std::to_string(number) : it->Name);
    }
    return NameList(names);
}

bool Show(Session& session, std::int32_t id, const OutputOptions& output) {
    DoorEdit edit(*session.connection);
    if (!LoadDoor(session, id, edit)) return false;
    std::vector<HolidayRecord> holidays;
    std::vector<AutoUnlockRecord> autoUnlocks;
    // Both calendar lists are read in full before the record is built; failure of either refuses
    // the whole show.
    if (ScheduleStore(*session.connection).GetHolidays(holidays) != kSuccess ||
        ScheduleStore(*session.connection).GetAutoUnlocks(autoUnlocks) != kSuccess)
        return Fail(session.err, "Unable to read the door's calendar.");
    const clsDevice& door = edit.door;
    Record record;
    record.Add("Number", std::to_string(door.ID));
    record.Add("Name", door.Name);
    record.Add("Group", door.GroupName);
    record.Add("Notes", door.Notes);
    record.Add("Lock type", clsDeviceTypes().GetLocalName(door.DevType));
    record.Add("State", ProgrammingState(door));
    record.Add("Credential support", CredentialTypeNames(door.CredentialSupport));
    record.Add("User capacity", std::to_string(door.UserCapacity));
    record.Add("Holidays", LinkedNames(edit.holidays, holidays));
    record.Add("AutoUnlocks", LinkedNames(edit.autoUnlocks, autoUnlocks));
    record.Print(session.out, output);
    return true;
}

bool Delete(Session& session, std::int32_t id) {
    DeviceRecord door;
    // Existence is checked first so a wrong number is reported plainly instead of reaching the
    // delete prompt.
    if (DoorStore(*session.connection).GetDevice(id, door) != kSuccess)
        return Fail(session.err, "No door number " + std::to_string(id));
    // DeleteDoorAsking asks before deleting; the change is told only on kSuccess.
    return DeleteDoorAsking(id, *session.connection, *session.facility, session.ui) == kSuccess &&
           TellChange(session, "Deleted door " + std::to_string(id));
}

bool Pending(Session& session, const OutputOptions& output) {
    std::vector<DeviceRecord> doors;
    if (!ReadDoors(session, doors)) return false;
    std::int32_t count = 0;
    // The count comes from its own store query, apart from the filtered table below, so the two
    // are read independently.
    if (DoorStore(*session.connection).GetDeviceToProgQty(count) != kSuccess)
        return Fail(session.err, "Unable to read the doors.");
    const clsDeviceTypes types;
    Table table = DoorTable();
    for (const auto& door : doors) {
        // Pending means neither programmed nor mechanical, matching ProgrammingState's "needs
        // programming".
        if (!door.Programmed && door.DevType != kMechanical) AddDoor(table, door, types);
    }
    // JSON output puts count and table in one record; text output prints the count on its own
    // line, then the table.
    if (output.json) {
        Record record;
        record.Add("Count", std::to_string(count));
        record.Add("Doors", table);
        record.Print(session.out, output);
        return true;
    }
    session.out << count << "\n";
    table.Print(session.out, output);
    return true;
}

bool Types(CliContext& context, const OutputOptions& output) {
    // Unlike the other subcommands this does not go through WithOpenFacility; it starts a facility
    // itself with the system clock and a terminal UI, and returns false when startup fails.
    const SystemClock clock;
    TerminalUi ui = context.MakeUi();
    const auto facility = StartUpForCommand(context, clock, ui);
    if (!facility) return false;
    LockTypesTable(clsDeviceTypes(), *facility).Print(context.Out(), output);
    return true;
}

void AddDoorOptions(CLI::App* command, DoorOptions& o, bool adding) {
    // Name and type are required only when adding; for edit an empty value keeps the stored one.
    command->add_option("--name", o.name, "Door name")->required(adding);
    command->add_option("--type", o.type, "Lock type: code, catalogue key or name (see door types)")
        ->required(adding);
    command->add_option("--credentials", o.credentials,
                        "Accepted credentials, e.g. pin,card (at least one)");
    command->add_option("--group", o.group, "Door group");
    command->add_option("--notes", o.notes, "Notes");
    command->add_option("--capacity", o.capacity,
                        "User capacity: from 1 to the lock type's (see door types)");
    // Only yes or no pass the check; ApplyOptions then compares with yes ignoring case.
    command->add_option("--first-person-in", o.firstPersonIn, "yes or no")
        ->check(CLI::IsMember({"yes", "no"}));
    command->add_option("--ip", o.ip, "TCP/IP address of a networked reader");
    command->add_option("--port", o.port, "TCP port of a terminal");
    command->add_option("--reader-address", o.readerAddress, "Reader address 0-254");
}

}  // namespace

void AddDoorCommands(CLI::App& app, CliContext& context) {
    CLI::App* group =
        app.add_subcommand("door", "Doors: their locks, calendar and programming state");
    // Exactly one door subcommand must be given, which is what lets them all share one
    // DoorOptions.
    group->require_subcommand(1);
    // Shared so each callback keeps the options alive after this function returns; CLI11 fills
    // them while parsing, before the chosen callback runs.
    auto o = std::make_shared<DoorOptions>();
    // context is captured by reference and must outlive parsing; each wrapped command opens the
    // facility for Command::Doors.
    const auto run = [&context](auto work) { WithOpenFacility(context, Command::Doors, work); };

    CLI::App* add = group->add_subcommand("add", "Add a door; prints its number");
    AddDoorOptions(add, *o, true);
    add->callback([run, o] { run([o](Session& s) { return Add(s, *o); }); });

    CLI::App* edit = group->add_subcommand("edit", "Change a door");
    edit->add_option("ID", o->id, "Door number")->required();
    AddDoorOptions(edit, *o, false);
    edit->callback([run, o] { run([o](Session& s) { return Edit(s, *o); }); });

    CLI::App* list = group->add_subcommand("list", "List the doors: number, name, type, state");
    const auto listOutput = AddOutputOptions(*list, true);
    list->callback(
        [run, listOutput] { run([listOutput](Session& s) { return List(s, *listOutput); }); });

    CLI::App* show = group->add_subcommand("show", "Show one door");
    show->add_option("ID", o->id, "Door number")->required();
    const auto showOutput = AddOutputOptions(*show, false);
    show->callback([run, o, showOutput] {
        run([o, showOutput](Session& s) { return Show(s, o->id, *showOutput); });
    });

    CLI::App* types = group->add_subcommand(
        "types", "List the lock types: names, what each accepts and how much it holds");
    const auto typesOutput = AddOutputOptions(*types, true);
    types->callback([&context, typesOutput] {
        // A failure here only sets the exit code, since Types runs outside WithOpenFacility.
        if (!Types(context, *typesOutput)) context.exitCode = kExitFailed;
    });

    CLI::App* remove =
        group->add_subcommand("delete",
                              "Delete a door with its rights, calendar and audits (asks first; "
                              "--yes answers)");
    remove->add_option("ID", o->id, "Door number")->required();
    remove->callback([run, o] { run([o](Session& s) { return Delete(s, o->id); }); });

    CLI::App* pending =
        group->add_subcommand("pending", "Count, then list, the doors that need programming");
    const auto pendingOutput = AddOutputOptions(*pending, true);
    pending->callback([&context, pendingOutput] {
        // Pending opens the facility for Command::GenerateProgramFiles rather than Command::Doors.
        WithOpenFacility(context, Command::GenerateProgramFiles,
                         [pendingOutput](Session& s) { return Pending(s, *pendingOutput); });
    });

    CLI::App* calendar =
        group->add_subcommand("calendar", "Link or unlink holidays and auto-unlocks");
    calendar->add_option("ID", o->id, "Door number")->required();
    calendar->add_option("--add-holiday", o->addHoliday, "Holiday number");
    calendar->add_option("--remove-holiday", o->removeHoliday, "Holiday number");
    calendar->add_option("--add-autounlock", o->addAutoUnlock, "Auto-unlock number");
    calendar->add_option("--remove-autounlock", o->removeAutoUnlock, "Auto-unlock number");
    // Any mix of the four calendar options may be given; with none at all the door is still saved
    // with a new LastModified.
    calendar->callback([run, o] { run([o](Session& s) { return Calendar(s, *o); }); });
}

}  // namespace tessera::cli
