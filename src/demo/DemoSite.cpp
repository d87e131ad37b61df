/*
 * Builds the demo site by calling the same save-with-rules functions the windows use, so every
 * record passes their checks. BuildDemoSite runs the steps in order on the session's one
 * connection and Ui: the settings, then DefineSchedules, AddDoor for each kDoors entry, AddPeople
 * and GrantRights. Require turns a failed step into a std::runtime_error naming it, and the
 * remaining steps are skipped. The DemoSite counters rise only after a save succeeds.
 */
#include "demo/DemoSite.h"

#include <stdexcept>

#include "catalog/CardData.h"
#include "catalog/CredentialTypes.h"
#include "catalog/DeviceTypes.h"
#include "catalog/FunctionTypes.h"
#include "catalog/HandReaderSpecs.h"
#include "catalog/IButton.h"
#include "catalog/TerminalSpec.h"
#include "model/AccessRightsRules.h"
#include "model/Credential.h"
#include "model/DoorSaveRules.h"
#include "model/Person.h"
#include "model/ScheduleRules.h"
#include "store/CredentialStore.h"
#include "store/DoorStore.h"
#include "store/FacilityRow.h"

namespace tessera {
namespace {

// People are dealt these groups by index % 3, and the doors use the same names, which lets
// GrantRights match an owner's group to doors.
const char* const kGroups[] = {"Engineering", "Operations", "Visitors"};
// AddPeople picks the first name by index % 20 and the last by (index * 7) % 24. Since 7 and 24
// share no factor, a name pair repeats only every 120 people, so all 60 are distinct.
const char* const kFirstNames[] = {"Ada",    "Grace",    "Alan",    "Emmy",    "Marie",
                                   "Nikola", "Rosalind", "Carl",    "Lise",    "Niels",
                                   "Hedy",   "Claude",   "Barbara", "Edsger",  "Katherine",
                                   "John",   "Mary",     "Dennis",  "Frances", "Ken"};
const char* const kLastNames[] = {
    "Lovelace", "Hopper",  "Turing", "Noether",  "Curie",  "Tesla",    "Franklin", "Gauss",
    "Meitner",  "Bohr",    "Lamarr", "Shannon",  "Liskov", "Dijkstra", "Johnson",  "Backus",
    "Jackson",  "Ritchie", "Allen",  "Thompson", "Wirth",  "Knuth",    "Kay",      "Hamilton"};

struct DemoDoor {
    const char* name;
    std::int32_t type;
    const char* group;
};

// Every offline lock type, a deadbolt of each kind, a Tarnex lock, a hand reader controller, a
// mechanical lock and a hand reader on line.
const DemoDoor kDoors[] = {
    {"Lobby", kQMLock, "Engineering"},
    {"Lab", kQMLock, "Engineering"},
    {"Storeroom", kDV1800, "Operations"},
    {"BackDoor", kDV900, "Operations"},
    {"Office", kRL410, "Engineering"},
    {"Server", kKP310, "Engineering"},
    {"Dock", kTR7000, "Operations"},
    {"Archive", kRL411, "Operations"},
    {"Meeting", kKP320, "Visitors"},
    {"Vault", kTarnexLock, "Engineering"},
    {"Controller", kPalmgateQM, "Engineering"},
    {"Closet", kMechanical, "Operations"},
    {"Gate", kPalmgateII, "Operations"},
    {"Turnstile", kVantor, "Engineering"},
};

// A false ok throws at once, so no later step runs after a failed one.
void Require(bool ok, const std::string& step) {
    if (!ok) throw std::runtime_error("The demo could not " + step);
}

// A time of day placed on day zero of the OLE date scale, so only the hour and minute count.
OleDate Time(int hour, int minute) { return ToOleDate({1899, 12, 30, hour, minute, 0}); }

// Time zones get fixed numbers 2, 3 and 4, and Night Shift ends before it starts. BuildDemoSite
// calls this before adding the doors, whose holiday and auto-unlock lists hold the numbers 1 and
// 2.
void DefineSchedules(clsDBConnection& connection, Ui& ui) {
    Require(SaveTimeZoneWithRules({2, "Office Hours", Time(7, 0), Time(19, 0), "0111110"},
                                  connection, ui) == kSuccess,
            "define time zone 2");
    Require(SaveTimeZoneWithRules({3, "Night Shift", Time(22, 0), Time(6, 0), "0111110"},
                                  connection, ui) == kSuccess,
            "define time zone 3");
    Require(SaveTimeZoneWithRules({4, "Weekends", Time(8, 0), Time(16, 0), "1000001"}, connection,
                                  ui) == kSuccess,
            "define time zone 4");
    HolidayRecord newYear{0, "New Year", ToOleDate(2027, 1, 1), ToOleDate(2027, 1, 2), "", 2};
    HolidayRecord founders{0, "Founders Day", ToOleDate(2027, 6, 15), ToOleDate(2027, 6, 16), "",
                           1};
    Require(SaveHolidayWithRules(newYear, connection, ui) == kSuccess, "add a holiday");
    Require(SaveHolidayWithRules(founders, connection, ui) == kSuccess, "add a holiday");
    AutoUnlockRecord morning{0, "Reception Open", Time(8, 0), Time(17, 30), "0111110", ""};
    AutoUnlockRecord delivery{0, "Deliveries", Time(6, 0), Time(7, 0), "0111110", ""};
    Require(SaveAutoUnlockWithRules(morning, connection, ui) == kSuccess, "add an auto-unlock");
    Require(SaveAutoUnlockWithRules(delivery, connection, ui) == kSuccess, "add an auto-unlock");
}

// The reference dynamic_cast throws std::bad_cast when the door's lock spec is not a Device, so
// Device must match the door's type.
template <typename Device>
void PutOnLine(clsDevice& door, const std::string& address) {
    auto& device = dynamic_cast<Device&>(door.LockSpec());
    device.SetConnectionType(0);
    device.SetTCPIPAddress(address);
    device.SetreaderAddress(kDemoReaderUnit);
}

// The branches exclude each other: Lobby gets holiday and auto-unlock 1 and Dock gets 2, while
// only the Palmgate II and Vantor doors are put on line at onLine's addresses. The result is the
// ID the save left in edit.door.
std::int32_t AddDoor(clsDBConnection& connection, clsFacility& facility, Ui& ui,
                     const DemoDoor& demo, const DemoOnLineAddresses& onLine) {
    DoorEdit edit = NewDoorEdit(connection, demo.type);
    edit.door.Name = demo.name;
    edit.door.GroupName = demo.group;
    if (std::string(demo.name) == "Lobby") {
        edit.holidays = {1};
        edit.autoUnlocks = {1};
    } else if (std::string(demo.name) == "Dock") {
        edit.holidays = {2};
        edit.autoUnlocks = {2};
    } else if (demo.type == kPalmgateII) {
        PutOnLine<clsDSZEL>(edit.door, onLine.handReader);
    } else if (demo.type == kVantor) {
        PutOnLine<clsDSVTR>(edit.door, onLine.terminal);
        edit.vantorSetupRead = true;  // the demo sends the terminal's setup itself
    }
    Require(SaveDoorWithRules(edit, connection, facility, ui) == kSuccess,
            std::string("add the door ") + demo.name);
    return edit.door.ID;
}

clsCredential MakeCredential(std::int32_t type, const std::string& name, std::string value,
                             std::int32_t function = kFnNormal) {
    clsCredential credential;
    credential.cType = type;
    credential.Name = name;
    credential.Value = std::move(value);
    credential.cFunction = function;
    return credential;
}

// The person's credentials: a PIN for everyone, then a card, iButton, Tarnex key or hand
// template by turn.
std::vector<clsCredential> CredentialsFor(int index, Ui& ui) {
    std::vector<clsCredential> credentials;
    // PIN = 2400 + 7 × index, so the 60 people get distinct PINs from 2400 to 2813; person 5 gets
    // 2435.
    credentials.push_back(MakeCredential(kCredPIN, "PIN", std::to_string(2400 + index * 7)));
    // The second credential follows index % 5: 0 gives a card of format 26, facility code 12,
    // numbered 1000 + index; 1 gives a toggle card of format 37; 2 gives an iButton, 0x1007 for
    // person 7. The Tarnex key and the hand template go only to persons 3 and 4.
    switch (index % 5) {
        case 0:
            credentials.push_back(MakeCredential(
                kCredCard, "Card 26", MakeCardData(ui, std::to_string(1000 + index), "26", "12")));
            break;
        case 1:
            credentials.push_back(MakeCredential(
                kCredCard, "Card 37", MakeCardData(ui, std::to_string(50000 + index), "37", "7"),
                kFnToggle));
            break;
        case 2:
            credentials.push_back(
                MakeCredential(kCredIButton, "iButton", MakeIButtonValue(0x1000 + index, 0x01)));
            break;
        case 3:
            if (index == 3)
                credentials.push_back(MakeCredential(kCredTarnex, "Tarnex Key",
                                                     MakeIButtonValue(0x2000 + index, 0x01)));
            break;
        default:
            if (index == 4) {
                clsCredential hand = MakeCredential(kCredHand, "Hand", kDemoHandTemplate);
                hand.PlusPin = kDemoHandReaderId;
                credentials.push_back(hand);
            }
            break;
    }
    return credentials;
}

void AddPeople(clsDBConnection& connection, Ui& ui, DemoSite& site) {
    for (int index = 0; index < 60; ++index) {
        clsPerson person(connection);
        person.FirstName = kFirstNames[index % 20];
        person.LastName = kLastNames[(index * 7) % 24];
        // Last names repeat from person 24 on, so these people get the initial 'A' + index % 26;
        // person 30 gets 'E'.
        if (index >= 24) person.PersonInitial = std::string(1, static_cast<char>('A' + index % 26));
        person.Group = kGroups[index % 3];
        person.City = "Davi";
        if (index % 4 == 0) person.Deactivation = ToOleDate(2028, 12, 31);
        // The person is saved first, because person.ID becomes each credential's owner.
        Require(person.Save() == kSuccess, "add " + person.FullName());
        ++site.people;
        // When every save succeeds, this gives 98 credentials: 60 PINs, 12 of each card kind, 12
        // iButtons, one Tarnex key and one hand template.
        for (auto& credential : CredentialsFor(index, ui)) {
            credential.OwnerId = person.ID;
            Require(person.SaveCredential(credential) == kSuccess,
                    "give " + person.FullName() + " a credential");
            ++site.credentials;
        }
    }
    // The stock cards are numbered 2000 to 2009, outside the people's numbers 1000 to 1055. They
    // are saved through CredentialStore directly, with no person.
    for (int stock = 0; stock < 10; ++stock) {
        CredentialRecord card = MakeCredential(
            kCredCard, "Stock", MakeCardData(ui, std::to_string(2000 + stock), "26", "12"));
        Require(CredentialStore(connection).SaveCredential(card) == kSuccess, "add a stock card");
        ++site.stockCards;
    }
}

// Each credential reaches the doors of its owner's group and the lobby, a few under more than
// one time zone.
void GrantRights(clsDBConnection& connection, Ui& ui, DemoSite& site) {
    // Rights cover what the stores hold. A pair is tried only when the credential's type is a bit
    // of the door's CredentialSupport and the door is in the owner's group or is the Lobby. A
    // result of 0 from AddAccessRights is not counted.
    std::vector<CredentialRecord> credentials;
    Require(CredentialStore(connection).GetCredentials(credentials) == kSuccess,
            "read the credentials");
    std::vector<DeviceRecord> doors;
    Require(DoorStore(connection).GetAllDevices(doors) == kSuccess, "read the doors");
    const clsDeviceTypes types;
    for (const auto& credential : credentials) {
        for (const auto& door : doors) {
            if ((door.CredentialSupport & credential.cType) == 0) continue;
            if (door.GroupName != credential.OwnersGroup && door.Name != "Lobby") continue;
            if (AddAccessRights({credential.ID}, {door.ID}, connection, ui) == 0) continue;
            ++site.rights;
            // Several time zones on one right where the lock takes them.
            const bool combines = types.GetMaxTimeZonesPerAccess(door.DevType) >= 3;
            // An ID divisible by 21 matches both tests, so both calls run, the 7 pattern last.
            if (credential.ID % 3 == 0 && combines)
                SetRightTimeZones(credential.ID, door.ID, "11000000", connection, ui);
            if (credential.ID % 7 == 0 && combines)
                SetRightTimeZones(credential.ID, door.ID, "10110000", connection, ui);
        }
    }
}

}  // namespace

// An earlier demo facility is closed if open and deleted, so CreateFacility starts empty.
// GrantRights runs last because it reads back every door and credential.
DemoSite BuildDemoSite(FacilitySession& session, Ui& ui, const DemoOnLineAddresses& onLine) {
    clsFacility& facility = session.Facility();
    clsDBConnection& connection = session.Connection();
    FacilityFiles& files = session.Files();
    if (MasterFacilityFile(facility.Paths().MasterFacilityFile()).Contains(kDemoFacilityName)) {
        if (connection.IsOpen()) files.CloseFacility(true);
        files.DeleteFacility(kDemoFacilityName);
    }
    Require(files.CreateFacility(kDemoFacilityName), "create the facility");
    facility.UseVantor = true;
    Require(SaveFacilitySettings(facility, connection, ui) == kSuccess, "use Vantor terminals");
    DemoSite site;
    DefineSchedules(connection, ui);
    for (const auto& door : kDoors)
        site.doorNumbers.push_back(AddDoor(connection, facility, ui, door, onLine));
    site.doors = static_cast<int>(site.doorNumbers.size());
    AddPeople(connection, ui, site);
    GrantRights(connection, ui, site);
    return site;
}

}  // namespace tessera
