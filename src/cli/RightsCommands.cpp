// tessera grant | revoke | rights list | rights copy

#include <iostream>

#include "cli/Commands.h"
#include "cli/Output.h"
#include "cli/ScheduleArgs.h"
#include "cli/Session.h"
#include "model/AccessRightsRules.h"
#include "store/AllOrNothing.h"

namespace tessera::cli {
namespace {

struct RightsOptions {
    std::int32_t credential = 0;
    std::int32_t door = 0;
    std::string timeZones;
    std::string targets;
};

bool Fail(const std::string& why) {
    std::cerr << why << "\n";
    return false;
}

// "1,3" as the positions of a TZInfo.
std::optional<std::string> TimeZoneMask(const std::string& list) {
    const auto numbers = ParseNumberListArg(list);
    if (!numbers) return std::nullopt;
    std::string mask(8, '0');
    for (const std::int32_t number : *numbers) {
        if (number < 1 || number > 8) return std::nullopt;
        mask[number - 1] = '1';
    }
    return mask;
}

bool Grant(Session& s, const RightsOptions& o) {
    if (!CheckRightsCanBeAssigned(*s.connection, s.ui)) return false;
    std::optional<std::string> zones;
    if (!o.timeZones.empty() && !(zones = TimeZoneMask(o.timeZones)))
        return Fail("Time zones are numbers 1 to 8, e.g. 1,3.");
    // A refused time zone takes the new right back with it.
    const bool granted =
        AllOrNothing(*s.connection, "Grant", [&] {
            AddAccessRights({o.credential}, {o.door}, *s.connection, s.ui);
            clsAccessRight right;
            right.CredID = o.credential;
            right.doorID = o.door;
            if (const Status found = s.connection->GetAccessRight(right); found != kSuccess)
                return found;
            return zones ? SetRightTimeZones(o.credential, o.door, *zones, *s.connection, s.ui)
                         : kSuccess;
        }) == kSuccess;
    return granted && TellChange(s, "Granted credential " + std::to_string(o.credential) +
                                        " access to door " + std::to_string(o.door));
}

bool Revoke(Session& s, const RightsOptions& o) {
    clsAccessRight right;
    right.CredID = o.credential;
    right.doorID = o.door;
    if (s.connection->GetAccessRight(right) != kSuccess)
        return Fail("Credential " + std::to_string(o.credential) + " has no right at door " +
                    std::to_string(o.door) + "; nothing was revoked.");
    return DeleteAccessRights({{o.credential, o.door}}, *s.connection, s.ui) == kSuccess &&
           TellChange(s, "Revoked credential " + std::to_string(o.credential) +
                             "'s access to door " + std::to_string(o.door));
}

// The names of the time zones a right's TZInfo holds, by position.
std::optional<std::string> TimeZoneNames(Session& s, const std::string& mask) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < mask.size() && i < 8; ++i) {
        if (mask[i] != '1') continue;
        TimeZoneRecord zone;
        const auto number = static_cast<std::int32_t>(i + 1);
        if (s.connection->GetTimeZone(number, zone) != kSuccess) return std::nullopt;
        names.push_back(zone.Name.empty() ? std::to_string(number) : zone.Name);
    }
    return NameList(names);
}

bool List(Session& s, const RightsOptions& o, const OutputOptions& output) {
    std::vector<clsAccessRight> rights;
    const Status status = o.door ? s.connection->GetRightsByDoor(rights, o.door)
                                 : s.connection->GetRightsByCredential(rights, o.credential);
    if (status != kSuccess) return Fail("Unable to read the access rights.");
    Table table({"Door", "Door name", "Credential", "Person", "Time zones"});
    for (const auto& right : rights) {
        const auto zones = TimeZoneNames(s, right.timeZone);
        if (!zones) return Fail("Unable to read the time zones.");
        table.Add({std::to_string(right.doorID), right.DoorName, std::to_string(right.CredID),
                   right.PersonFullName, *zones});
    }
    table.Print(output);
    return true;
}

bool Copy(Session& s, const RightsOptions& o) {
    const auto targets = ParseNumberListArg(o.targets);
    if (!targets) return Fail("Targets are numbers, e.g. 2,3.");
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
    auto o = std::make_shared<RightsOptions>();
    const auto run = [&context](auto work) {
        WithOpenFacility(context, Command::AccessRights, work);
    };

    CLI::App* grant = app.add_subcommand("grant", "Give a credential access to a door");
    grant->add_option("--credential", o->credential, "Credential number")->required();
    grant->add_option("--door", o->door, "Door number")->required();
    grant->add_option("--time-zones", o->timeZones, "Time zones, e.g. 1,3 (default 1)");
    grant->callback([run, o] { run([o](Session& s) { return Grant(s, *o); }); });

    CLI::App* revoke = app.add_subcommand("revoke", "Take a credential's access to a door away");
    revoke->add_option("--credential", o->credential, "Credential number")->required();
    revoke->add_option("--door", o->door, "Door number")->required();
    revoke->callback([run, o] { run([o](Session& s) { return Revoke(s, *o); }); });

    CLI::App* rights = app.add_subcommand("rights", "Access rights by door or by credential");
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
    copy->add_option("--to-doors", o->targets, "Target doors, e.g. 2,3")->needs(fromDoor);
    copy->add_option("--to-credentials", o->targets, "Target credentials, e.g. 2,3")
        ->needs(fromCredential);
    copy->callback([run, o] { run([o](Session& s) { return Copy(s, *o); }); });
}

}  // namespace tessera::cli
