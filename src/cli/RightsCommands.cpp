// tessera grant | revoke | rights list | rights copy

#include <algorithm>

#include "cli/Commands.h"
#include "cli/Output.h"
#include "cli/ScheduleArgs.h"
#include "cli/Session.h"
#include "model/AccessRightsRules.h"
#include "store/AccessRightStore.h"
#include "store/AllOrNothing.h"
#include "store/CredentialStore.h"
#include "store/PeopleStore.h"
#include "store/ScheduleStore.h"

namespace tessera::cli {
namespace {

// Implements the grant, revoke, rights list and rights copy commands. AddRightsCommands registers
// them with CLI11 and binds all their options into one shared RightsOptions, and each callback
// runs its work through WithOpenFacility with the access-rights command. Grant resolves its
// targets through TargetsOf: one credential or every credential of a group's people, crossed with
// one door or a door list. It then adds every pair inside AllOrNothing and reads each pair back to
// count which ones the rules let through. Revoke checks that the single right exists before
// deleting it. List and Copy pick door or credential by whether a door was given, and each change
// ends with TellChange.
struct RightsOptions {
    // Zero when the option was not given; List and Copy treat a nonzero door as the choice of door
    // over credential.
    std::int32_t credential = 0;
    std::int32_t door = 0;
    // Time-zone numbers as typed, e.g. "1,3"; when empty, Grant never calls SetRightTimeZones.
    std::string timeZones;
    // Filled by either --to-doors or --to-credentials, since both write this one field; the
    // needs() rules tie each to its matching source.
    std::string targets;
    std::string group;  // grant: every credential held by the group's people
    std::string doors;  // grant: several doors, "1,4"
};

// Writes the reason as one line and returns false, so a bool command can return Fail(...)
// directly.
bool Fail(std::ostream& err, const std::string& why) {
    err << why << "\n";
    return false;
}

// "1,3" as the positions of a TZInfo.
std::optional<std::string> TimeZoneMask(const std::string& list) {
    const auto numbers = ParseNumberListArg(list);
    if (!numbers) return std::nullopt;
    // Eight characters, one per time zone, where zone n sets position n-1, so "1,3" gives
    // "10100000". A repeated number sets the same position again.
    std::string mask(8, '0');
    for (const std::int32_t number : *numbers) {
        // Any number outside 1..8 rejects the whole list instead of being skipped.
        if (number < 1 || number > 8) return std::nullopt;
        mask[number - 1] = '1';
    }
    return mask;
}

// The credentials held by the people of the group; nullopt (after saying why) when none.
std::optional<std::vector<std::int32_t>> CredentialsOfGroup(Session& s, const std::string& group) {
    std::vector<std::string> groups;
    // The name is checked against the stored group names first, so a mistyped group gets the list
    // of valid groups instead of an empty credential list.
    if (PeopleStore(*s.connection).GetGroupNames(groups) != kSuccess) {
        Fail(s.err, "Unable to read the groups.");
        return std::nullopt;
    }
    if (std::find(groups.begin(), groups.end(), group) == groups.end()) {
        Fail(s.err, "No group named " + group + ". Groups: " + NameList(groups));
        return std::nullopt;
    }
    std::vector<CredentialRecord> held;
    // A failed credential read returns nullopt without a message of its own.
    if (CredentialStore(*s.connection).GetCredentials(held, group) != kSuccess) return std::nullopt;
    std::vector<std::int32_t> credentials;
    for (const CredentialRecord& credential : held) credentials.push_back(credential.ID);
    // An empty group is refused, so a grant never reports success while giving nothing.
    if (credentials.empty()) Fail(s.err, "The people of group " + group + " hold no credentials.");
    if (credentials.empty()) return std::nullopt;
    return credentials;
}

// What a grant names: one credential or a group's, at one door or several.
struct GrantTargets {
    std::vector<std::int32_t> credentials;
    std::vector<std::int32_t> doors;
    std::string described;
};

// Builds the credential list, the door list and the message phrase; e.g. --group Staff --doors 1,4
// gives "group Staff access to doors 1,4". A lone credential or door becomes a one-element list,
// so Grant loops the same way in every case.
std::optional<GrantTargets> TargetsOf(Session& s, const RightsOptions& o) {
    GrantTargets targets;
    if (o.group.empty()) {
        targets.credentials = {o.credential};
        targets.described = "credential " + std::to_string(o.credential);
    } else if (auto held = CredentialsOfGroup(s, o.group)) {
        targets.credentials = std::move(*held);
        targets.described = "group " + o.group;
    } else {
        // CredentialsOfGroup has already written the reason.
        return std::nullopt;
    }
    if (o.doors.empty()) {
        targets.doors = {o.door};
        targets.described += " access to door " + std::to_string(o.door);
    } else if (auto doors = ParseNumberListArg(o.doors)) {
        targets.doors = std::move(*doors);
        targets.described += " access to doors " + o.doors;
    } else {
        Fail(s.err, "Doors are numbers, e.g. 1,4.");
        return std::nullopt;
    }
    return targets;
}

// Every right under the rules and messages of one grant, in one transaction: rights the rules
// refuse are listed and left out, the others are given; a refused time zone takes them all back.
bool Grant(Session& s, const RightsOptions& o) {
    // Checked before any parsing, so an operator who may not assign rights is refused first.
    if (!CheckRightsCanBeAssigned(*s.connection, s.ui)) return false;
    std::optional<std::string> zones;
    // zones stays empty when --time-zones is absent.
    if (!o.timeZones.empty() && !(zones = TimeZoneMask(o.timeZones)))
        return Fail(s.err, "Time zones are numbers 1 to 8, e.g. 1,3.");
    const auto targets = TargetsOf(s, o);
    if (!targets) return false;
    std::size_t given = 0;
    Status refused = kSuccess;
    const bool granted =
        AllOrNothing(*s.connection, "Grant", [&] {
            // AddAccessRights is asked for every credential-door pair at once, and the rules
            // decide which pairs are stored.
            AddAccessRights(targets->credentials, targets->doors, *s.connection, s.ui);
            for (const std::int32_t door : targets->doors) {
                for (const std::int32_t credential : targets->credentials) {
                    clsAccessRight right;
                    right.CredID = credential;
                    right.doorID = door;
                    // A pair that cannot be read back was not stored. Its status is kept in case
                    // no pair succeeds at all.
                    if (const Status found = AccessRightStore(*s.connection).GetAccessRight(right);
                        found != kSuccess) {
                        refused = found;  // listed by AddAccessRights
                        continue;
                    }
                    if (zones) {
                        const Status set =
                            SetRightTimeZones(credential, door, *zones, *s.connection, s.ui);
                        // Returning the failing status stops the remaining pairs and makes the
                        // transaction's result a failure.
                        if (set != kSuccess) return set;
                    }
                    ++given;
                }
            }
            // When nothing was given, the last refusal becomes the result, so a grant where every
            // pair was refused fails.
            return given > 0 ? kSuccess : refused;
        }) == kSuccess;
    // E.g. 3 credentials and doors 1,4 ask for 6 rights; with 2 refused, the message ends "(4 of 6
    // rights, the others refused)". A single pair gets no count.
    const std::size_t asked = targets->credentials.size() * targets->doors.size();
    std::string done = "Granted " + targets->described;
    if (asked > 1) {
        done += " (" + std::to_string(given) + " of " + std::to_string(asked) + " rights";
        done += given < asked ? ", the others refused)" : ")";
    }
    // The change is reported only when the transaction succeeded.
    return granted && TellChange(s, done);
}

bool Revoke(Session& s, const RightsOptions& o) {
    clsAccessRight right;
    right.CredID = o.credential;
    right.doorID = o.door;
    // Reading the right first turns a missing right into a plain message instead of a delete of
    // nothing.
    if (AccessRightStore(*s.connection).GetAccessRight(right) != kSuccess)
        return Fail(s.err, "Credential " + std::to_string(o.credential) + " has no right at door " +
                               std::to_string(o.door) + "; nothing was revoked.");
    return DeleteAccessRights({{o.credential, o.door}}, *s.connection, s.ui) == kSuccess &&
           TellChange(s, "Revoked credential " + std::to_string(o.credential) +
                             "'s access to door " + std::to_string(o.door));
}

// The names of the time zones a right's TZInfo holds, by position.
std::optional<std::string> TimeZoneNames(Session& s, const std::string& mask) {
    std::vector<std::string> names;
    // Only '1' characters count, up to eight positions. For example, "01000000" asks the store for
    // zone 2 alone.
    for (std::size_t i = 0; i < mask.size() && i < 8; ++i) {
        if (mask[i] != '1') continue;
        TimeZoneRecord zone;
        const auto number = static_cast<std::int32_t>(i + 1);
        // One failed zone read fails the whole name list.
        if (ScheduleStore(*s.connection).GetTimeZone(number, zone) != kSuccess) return std::nullopt;
        // An unnamed zone is shown by its number.
        names.push_back(zone.Name.empty() ? std::to_string(number) : zone.Name);
    }
    return NameList(names);
}

bool List(Session& s, const RightsOptions& o, const OutputOptions& output) {
    std::vector<clsAccessRight> rights;
    // A nonzero door wins; with neither option given, the lookup is by credential 0.
    const Status status =
        o.door ? AccessRightStore(*s.connection).GetRightsByDoor(rights, o.door)
               : AccessRightStore(*s.connection).GetRightsByCredential(rights, o.credential);
    if (status != kSuccess) return Fail(s.err, "Unable to read the access rights.");
    Table table({"Door", "Door name", "Credential", "Person", "Time zones"});
    for (const auto& right : rights) {
        const auto zones = TimeZoneNames(s, right.timeZone);
        // One unreadable time zone aborts the listing before anything is printed.
        if (!zones) return Fail(s.err, "Unable to read the time zones.");
        table.Add({std::to_string(right.doorID), right.DoorName, std::to_string(right.CredID),
                   right.PersonFullName, *zones});
    }
    table.Print(s.out, output);
    return true;
}

bool Copy(Session& s, const RightsOptions& o) {
    // The same targets text serves both directions, because both target options write this field.
    const auto targets = ParseNumberListArg(o.targets);
    if (!targets) return Fail(s.err, "Targets are numbers, e.g. 2,3.");
    const Status copied =
        o.door ? CopyAccessRightsByDoor(o.door, *targets, *s.connection, s.ui)
               : CopyAccessRightsByCredential(o.credential, *targets, *s.connection, s.ui);
    const std::string source =
        o.door ? "door " + std::to_string(o.door) : "credential " + std::to_string(o.credential);
    return copied == kSuccess &&
           TellChange(s, "Copied the rights of " + source + " to " + o.targets);
}

}  // namespace

void AddRightsCommands(CLI::App& app, CliContext& context) {
    // One options object is shared by every subcommand here. Only the chosen subcommand's callback
    // runs, and it reads the fields that its own options filled.
    auto o = std::make_shared<RightsOptions>();
    // run holds context by reference, so context must outlive the parse that fires these
    // callbacks.
    const auto run = [&context](auto work) {
        WithOpenFacility(context, Command::AccessRights, work);
    };

    CLI::App* grant = app.add_subcommand(
        "grant", "Give a credential, or every credential of a group's people, access to doors");
    auto* credential = grant->add_option("--credential", o->credential, "Credential number");
    // excludes forbids giving both options; the completion callback below requires at least one of
    // them.
    auto* group = grant->add_option("--group", o->group, "Every credential of the group's people")
                      ->excludes(credential);
    auto* door = grant->add_option("--door", o->door, "Door number");
    auto* doors = grant->add_option("--doors", o->doors, "Door numbers, e.g. 1,4")->excludes(door);
    grant->add_option("--time-zones", o->timeZones, "Time zones, e.g. 1,3 (default 1)");
    // Runs once the grant options are parsed; Option::empty() is true when the option did not
    // appear.
    grant->parse_complete_callback([credential, group, door, doors] {
        if (credential->empty() && group->empty())
            throw CLI::RequiredError("--credential or --group");
        if (door->empty() && doors->empty()) throw CLI::RequiredError("--door or --doors");
    });
    grant->callback([run, o] { run([o](Session& s) { return Grant(s, *o); }); });

    CLI::App* revoke = app.add_subcommand("revoke", "Take a credential's access to a door away");
    revoke->add_option("--credential", o->credential, "Credential number")->required();
    revoke->add_option("--door", o->door, "Door number")->required();
    revoke->callback([run, o] { run([o](Session& s) { return Revoke(s, *o); }); });

    CLI::App* rights = app.add_subcommand("rights", "Access rights by door or by credential");
    // rights alone does nothing, so exactly one of list or copy is required.
    rights->require_subcommand(1);
    CLI::App* list = rights->add_subcommand("list", "List the rights of a door or credential");
    auto* byDoor = list->add_option("--door", o->door, "Door number");
    list->add_option("--credential", o->credential, "Credential number")->excludes(byDoor);
    const auto output = AddOutputOptions(*list, true);
    list->callback(
        [run, o, output] { run([o, output](Session& s) { return List(s, *o, *output); }); });

    CLI::App* copy = rights->add_subcommand("copy", "Replace the targets' rights by the source's");
    auto* fromDoor = copy->add_option("--from-door", o->door, "Source door");
    auto* fromCredential = copy->add_option("--from-credential", o->credential, "Source credential")
                               ->excludes(fromDoor);
    // needs ties each target list to its own kind of source, so door rights are never copied onto
    // credentials.
    copy->add_option("--to-doors", o->targets, "Target doors, e.g. 2,3")->needs(fromDoor);
    copy->add_option("--to-credentials", o->targets, "Target credentials, e.g. 2,3")
        ->needs(fromCredential);
    copy->callback([run, o] { run([o](Session& s) { return Copy(s, *o); }); });
}

}  // namespace tessera::cli
