// tessera door add | edit | list | show | delete | pending | calendar

#include <iostream>

#include "catalog/DeviceTypes.h"
#include "catalog/HandReaderSpecs.h"
#include "catalog/OfflineLockSpecs.h"
#include "catalog/TerminalSpec.h"
#include "cli/Commands.h"
#include "cli/Session.h"
#include "model/DoorSaveRules.h"
#include "model/DoorStatus.h"
#include "platform/TextUtil.h"

namespace tessera::cli {
namespace {

struct DoorOptions {
    std::int32_t id = 0;
    std::string name;
    std::string type;
    std::string credentials;
    std::optional<std::string> group;
    std::optional<std::string> notes;
    std::optional<std::int32_t> capacity;
    std::string firstPersonIn;
    std::string ip;
    std::optional<std::int32_t> port;
    std::optional<std::int32_t> readerAddress;
    std::optional<std::int32_t> addHoliday, removeHoliday, addAutoUnlock, removeAutoUnlock;
};

bool Fail(const std::string& why) {
    std::cerr << why << "\n";
    return false;
}

// A type code 1 to 14 or a catalogue key such as "QMDEADBOLT"; 0 when unknown.
std::int32_t ParseLockType(const std::string& text, const clsDeviceTypes& types) {
    if (IsAllDigits(text) && text.size() <= 2) {
        const int code = std::stoi(text);
        return code >= 1 && code <= 14 && code != kUnassigned ? code : 0;
    }
    const std::int32_t type = types.GetDeviceType(text);
    return IEquals(types.GetName(type), text) ? type : 0;
}

std::optional<std::int32_t> ParseCredentialTypes(const std::string& list) {
    static const std::pair<const char*, std::int32_t> kTypes[] = {
        {"pin", 1},  {"ibutton", 2}, {"tarnex", 4}, {"card", 8},
        {"hid", 16}, {"hand", 32},   {"key", 64}};
    std::int32_t mask = 0;
    for (const auto& part : Split(list, ',')) {
        const auto it = std::find_if(std::begin(kTypes), std::end(kTypes), [&](const auto& entry) {
            return IEquals(entry.first, Trim(part));
        });
        if (it == std::end(kTypes)) return std::nullopt;
        mask |= it->second;
    }
    return mask;
}

template <typename SpecType>
SpecType* As(clsDevice& door) {
    return dynamic_cast<SpecType*>(&door.LockSpec());
}

// Puts the options into the door; false (told why) for values the lock cannot take.
bool ApplyOptions(const DoorOptions& o, clsDevice& door, std::int32_t offeredCredentials) {
    if (!o.name.empty()) door.Name = o.name;
    if (o.group) door.GroupName = *o.group;
    if (o.notes) door.Notes = *o.notes;
    if (!o.credentials.empty()) {
        const auto mask = ParseCredentialTypes(o.credentials);
        if (!mask)
            return Fail("Credential types are pin, ibutton, tarnex, card, hid, hand: " +
                        o.credentials);
        if ((*mask & ~offeredCredentials) != 0)
            return Fail("This lock type does not accept all of: " + o.credentials);
        door.CredentialSupport = *mask;
    }
    if (o.capacity) {
        door.LockSpec().SetUserCapacity(*o.capacity);
        door.UserCapacity = door.LockSpec().UserCapacity();
    }
    if (!o.firstPersonIn.empty()) {
        auto* lock = As<clsOfflineLockSpec>(door);
        if (!lock) return Fail("This lock type has no First Person In setting.");
        lock->SetUseFPI(IEquals(o.firstPersonIn, "yes"));
    }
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
        return Fail("Only networked readers have an address and port.");
    }
    return true;
}

bool SaveEdit(Session& session, DoorEdit& edit, bool printNumber) {
    if (SaveDoorWithRules(edit, *session.connection, *session.facility, session.ui) != kSuccess)
        return false;
    if (printNumber) std::cout << edit.door.ID << "\n";
    return true;
}

bool Add(Session& session, const DoorOptions& o) {
    const clsDeviceTypes types;
    const std::int32_t type = ParseLockType(o.type, types);
    if (type == 0) return Fail("Unknown lock type: " + o.type);
    DoorEdit edit = NewDoorEdit(*session.connection, type);
    if (!ApplyOptions(o, edit.door, types.GetDefCredBitMaskByType(type))) return false;
    return SaveEdit(session, edit, true);
}

bool LoadDoor(Session& session, std::int32_t id, DoorEdit& edit) {
    return LoadDoorEdit(*session.connection, id, edit) == kSuccess ||
           Fail("No door number " + std::to_string(id));
}

bool Edit(Session& session, const DoorOptions& o) {
    DoorEdit edit;
    if (!LoadDoor(session, o.id, edit)) return false;
    std::int32_t type = edit.door.DevType;
    if (!o.type.empty() && (type = ParseLockType(o.type, clsDeviceTypes())) == 0)
        return Fail("Unknown lock type: " + o.type);
    const std::int32_t offered = ChangeDoorLockType(edit, type, *session.facility);
    if (!ApplyOptions(o, edit.door, offered)) return false;
    edit.door.LastModified = session.facility->GetClock().Now();
    return SaveEdit(session, edit, false);
}

bool Calendar(Session& session, const DoorOptions& o) {
    DoorEdit edit;
    if (!LoadDoor(session, o.id, edit)) return false;
    const auto change = [](std::vector<std::int32_t>& list, const std::optional<std::int32_t>& add,
                           const std::optional<std::int32_t>& remove) {
        if (add && std::find(list.begin(), list.end(), *add) == list.end()) list.push_back(*add);
        if (remove) list.erase(std::remove(list.begin(), list.end(), *remove), list.end());
    };
    change(edit.holidays, o.addHoliday, o.removeHoliday);
    change(edit.autoUnlocks, o.addAutoUnlock, o.removeAutoUnlock);
    edit.door.LastModified = session.facility->GetClock().Now();
    return SaveEdit(session, edit, false);
}

const char* ProgrammingState(const clsDevice& door) {
    if (door.DevType == kMechanical) return "not programmable";
    return door.Programmed ? "programmed" : "needs programming";
}

void PrintDoor(const clsDevice& door, const clsDeviceTypes& types) {
    std::cout << door.ID << "\t" << door.Name << "\t" << types.GetName(door.DevType) << "\t"
              << ProgrammingState(door) << "\n";
}

// The doors, after the transfer tool's log has told which ones it programmed.
bool ReadDoors(Session& session, std::vector<DeviceRecord>& doors) {
    clsDoorStatus status;
    status.SetDBConnection(*session.connection);
    status.UpdateDoorProgrammedStatus();
    return session.connection->GetAllDevices(doors) == kSuccess || Fail("Unable to read the doors.");
}

bool List(Session& session) {
    std::vector<DeviceRecord> doors;
    if (!ReadDoors(session, doors)) return false;
    const clsDeviceTypes types;
    for (const auto& door : doors) PrintDoor(clsDevice(door), types);
    return true;
}

bool Show(Session& session, std::int32_t id) {
    DoorEdit edit;
    if (!LoadDoor(session, id, edit)) return false;
    const clsDevice& door = edit.door;
    std::cout << door.GetInfoForTextBoxDisplay() << "\r\n";
    std::cout << "Number: " << door.ID << "\nLock type: " << clsDeviceTypes().GetName(door.DevType)
              << "\nCredential support: " << door.CredentialSupport
              << "\nUser capacity: " << door.UserCapacity << "\nHolidays: " << edit.holidays.size()
              << "\nAutoUnlocks: " << edit.autoUnlocks.size() << "\n";
    return true;
}

bool Delete(Session& session, std::int32_t id) {
    DeviceRecord door;
    if (session.connection->GetDevice(id, door) != kSuccess)
        return Fail("No door number " + std::to_string(id));
    return DeleteDoor(id, *session.connection, *session.facility) == kSuccess;
}

bool Pending(Session& session) {
    std::vector<DeviceRecord> doors;
    if (!ReadDoors(session, doors)) return false;
    std::int32_t count = 0;
    session.connection->GetDeviceToProgQty(count);
    std::cout << count << "\n";
    const clsDeviceTypes types;
    for (const auto& door : doors) {
        if (!door.Programmed && door.DevType != kMechanical) PrintDoor(clsDevice(door), types);
    }
    return true;
}

void AddDoorOptions(CLI::App* command, DoorOptions& o, bool adding) {
    command->add_option("--name", o.name, "Door name")->required(adding);
    command->add_option("--type", o.type, "Lock type: code 1-14 or catalogue name")
        ->required(adding);
    command->add_option("--credentials", o.credentials, "Accepted credentials, e.g. pin,card");
    command->add_option("--group", o.group, "Door group");
    command->add_option("--notes", o.notes, "Notes");
    command->add_option("--capacity", o.capacity, "User capacity");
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
    group->require_subcommand(1);
    auto o = std::make_shared<DoorOptions>();
    const auto run = [&context](auto work) { WithOpenFacility(context, Command::Doors, work); };

    CLI::App* add = group->add_subcommand("add", "Add a door; prints its number");
    AddDoorOptions(add, *o, true);
    add->callback([run, o] { run([o](Session& s) { return Add(s, *o); }); });

    CLI::App* edit = group->add_subcommand("edit", "Change a door");
    edit->add_option("ID", o->id, "Door number")->required();
    AddDoorOptions(edit, *o, false);
    edit->callback([run, o] { run([o](Session& s) { return Edit(s, *o); }); });

    group->add_subcommand("list", "List the doors")->callback([run] {
        run([](Session& s) { return List(s); });
    });

    CLI::App* show = group->add_subcommand("show", "Show one door");
    show->add_option("ID", o->id, "Door number")->required();
    show->callback([run, o] { run([o](Session& s) { return Show(s, o->id); }); });

    CLI::App* remove =
        group->add_subcommand("delete", "Delete a door with its rights, calendar and audits");
    remove->add_option("ID", o->id, "Door number")->required();
    remove->callback([run, o] { run([o](Session& s) { return Delete(s, o->id); }); });

    group->add_subcommand("pending", "Count, then list, the doors that need programming")
        ->callback([&context] {
            WithOpenFacility(context, Command::GenerateProgramFiles,
                             [](Session& s) { return Pending(s); });
        });

    CLI::App* calendar =
        group->add_subcommand("calendar", "Link or unlink holidays and auto-unlocks");
    calendar->add_option("ID", o->id, "Door number")->required();
    calendar->add_option("--add-holiday", o->addHoliday, "Holiday number");
    calendar->add_option("--remove-holiday", o->removeHoliday, "Holiday number");
    calendar->add_option("--add-autounlock", o->addAutoUnlock, "Auto-unlock number");
    calendar->add_option("--remove-autounlock", o->removeAutoUnlock, "Auto-unlock number");
    calendar->callback([run, o] { run([o](Session& s) { return Calendar(s, *o); }); });
}

}  // namespace tessera::cli
