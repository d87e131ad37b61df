/*
 * Enforces the access rights window's rules before stored rights change, and reports each refusal
 * through ui. A grant needs a readable credential and door, a lock whose CredentialSupport has the
 * credential's type bit and that passes AccessRightAllowed, and time zones within what the door
 * type offers. GrantProblem, RightProblemOnDoor and TimeZoneProblem return the reason as text, or
 * an empty string when allowed. Mechanical doors are refused for time zone edits, deletions and
 * copies by door, because their rights are not editable. Deletion runs inside AllOrNothing, and a
 * copy runs only after the person confirms that existing rights will be removed.
 */
#include "model/AccessRightsRules.h"

#include "base/Texts.h"
#include "catalog/AccessRightRule.h"
#include "catalog/CredentialTypes.h"
#include "catalog/DeviceTypes.h"
#include "catalog/FunctionTypes.h"
#include "store/AccessRightStore.h"
#include "store/AllOrNothing.h"
#include "store/CredentialStore.h"
#include "store/DoorStore.h"

namespace tessera {
namespace {

// Every refusal path here returns this value, whether a rule or the person stopped the operation,
// so the status alone does not tell which.
constexpr Status kRefused = 0;
// Time zone 1 set and the rest clear, since the first character is time zone 1. New rights get
// this value, and an edit that clears every zone falls back to it.
constexpr const char* kNewRightTimeZones = "10000000";

// Shows the text with an exclamation icon and returns kRefused, so a caller can return the call's
// result directly.
Status Refuse(Ui& ui, const std::string& text, const std::string& title) {
    ui.Message(text, title, Icon::Exclamation);
    return kRefused;
}

// The time zones a right may carry on a door of this type, or the refusal text.
std::string TimeZoneProblem(const std::string& TZInfo, std::int32_t doorType) {
    const clsDeviceTypes types;
    const std::int32_t offered = types.GetMaxTotalTimeZones(doorType);
    const std::int32_t perRight = types.GetMaxTimeZonesPerAccess(doorType);
    std::int32_t set = 0;
    // Only the first 8 characters count, and only '1' marks a zone as set; any other character
    // counts as clear. A set zone at index offered or above is refused at once: with offered 2,
    // "00100000" is refused at index 2. The per-right count is checked only after the loop: with
    // perRight 1 and offered 8, "11000000" gives set 2 and the per-right refusal.
    for (std::size_t i = 0; i < TZInfo.size() && i < 8; ++i) {
        if (TZInfo[i] != '1') continue;
        ++set;
        if (static_cast<std::int32_t>(i) >= offered) {
            return Text(0, "This door offers time zones 1 to ") + std::to_string(offered) + ".";
        }
    }
    if (set > perRight) {
        return Text(0, "At most ") + std::to_string(perRight) +
               Text(0, " time zones can be set on one right of this door.");
    }
    return {};
}

// Why the credential may not have a right at the door, or "" when it may: a right names a
// credential that a person holds, at a door whose lock accepts its type and its function.
std::string GrantProblem(clsDBConnection& connection, std::int32_t credential, std::int32_t door) {
    // The credential is read before the door, so an unreadable credential is the reason given even
    // when the door is also missing.
    CredentialRecord held;
    if (CredentialStore(connection).GetCredential(credential, held) != kSuccess)
        return Text(0, "No person holds credential number ") + std::to_string(credential) + ".";
    DeviceRecord lock;
    if (DoorStore(connection).GetDevice(door, lock) != kSuccess)
        return Text(0, "There is no door number ") + std::to_string(door) + ".";
    const clsDeviceTypes types;
    if (AccessRightAllowed(types, lock.DevType, lock.CredentialSupport, held.cType, held.cFunction))
        return {};
    const std::string doorName = Text(0, "Door ") + lock.Name;
    // AccessRightAllowed has already refused here. The text blames the type when the lock's
    // CredentialSupport lacks the type bit, and blames the function otherwise.
    if ((lock.CredentialSupport & held.cType) == 0) {
        return doorName + Text(0, " does not accept ") +
               clsCredentialTypes().GetLocalName(static_cast<std::int16_t>(held.cType)) +
               Text(0, " credentials (credential ") + std::to_string(credential) + ").";
    }
    return doorName + Text(0, " does not accept the function ") +
           clsFunctionTypes().GetLocalName(static_cast<std::int16_t>(held.cFunction)) +
           Text(0, " (credential ") + std::to_string(credential) + ").";
}

}  // namespace

// Checks the type bit, then AccessRightAllowed, then the right's own time zones, and returns the
// first problem found. The texts start in lower case with "the door ...", unlike GrantProblem's
// texts, which name the door.
std::string RightProblemOnDoor(const clsAccessRight& right, std::int32_t doorType,
                               std::int32_t credentialSupport) {
    const clsDeviceTypes types;
    if ((credentialSupport & right.CredentialType) == 0) {
        return Text(0, "the door does not accept ") +
               clsCredentialTypes().GetLocalName(static_cast<std::int16_t>(right.CredentialType)) +
               Text(0, " credentials.");
    }
    if (!AccessRightAllowed(types, doorType, credentialSupport, right.CredentialType,
                            right.CredentialFunction)) {
        return Text(0, "the door does not accept the function ") +
               clsFunctionTypes().GetLocalName(
                   static_cast<std::int16_t>(right.CredentialFunction)) +
               ".";
    }
    return TimeZoneProblem(right.timeZone, doorType);
}

namespace {

Status RefuseMechanical(Ui& ui) {
    return Refuse(
        ui,
        Text(
            0,
            "Access Rights to Mechanical Locks are a result of Matching Keyways and Keycodes, they are not editable"),
        Text(0, "Change Door or Credential to Change Access"));
}

// A door that cannot be read counts as not mechanical, so it is not refused by this check.
bool IsMechanicalDoor(clsDBConnection& connection, std::int32_t door) {
    DeviceRecord lock;
    return DoorStore(connection).GetDevice(door, lock) == kSuccess && lock.DevType == kMechanical;
}

}  // namespace

bool CheckRightsCanBeAssigned(clsDBConnection& connection, Ui& ui) {
    std::vector<std::int32_t> doors;
    std::int32_t owned = 0;
    // A failed read of the door numbers or of the owned count is treated the same as none, so the
    // refusal is shown.
    if (DoorStore(connection).GetDoorNumbers(doors) == kSuccess && !doors.empty() &&
        CredentialStore(connection).GetOwnedCredQty(owned) == kSuccess && owned > 0) {
        return true;
    }
    Refuse(
        ui,
        Text(
            0,
            "There must be at least one door created and at least one credential assigned to a user to assign access rights."),
        Text(0, "Go to Door or Users to Assign Access Rights"));
    return false;
}

// Rights that already exist are skipped without a message. Refused rights are collected into one
// list, and failed saves only set a flag. Each message appears at most once, after all doors. The
// return counts only saved rights: 2 credentials at 3 doors with one right already held allows at
// most 5 saves.
std::int32_t AddAccessRights(const std::vector<std::int32_t>& credentials,
                             const std::vector<std::int32_t>& doors, clsDBConnection& connection,
                             Ui& ui) {
    std::int32_t added = 0;
    bool failures = false;
    std::string refused;
    for (const std::int32_t door : doors) {
        bool doorChanged = false;
        for (const std::int32_t credential : credentials) {
            clsAccessRight right;
            right.CredID = credential;
            right.doorID = door;
            if (AccessRightStore(connection).GetAccessRight(right) == kSuccess) continue;
            if (const std::string problem = GrantProblem(connection, credential, door);
                !problem.empty()) {
                refused += "\r\n" + problem;
                continue;
            }
            right.timeZone = kNewRightTimeZones;
            if (AccessRightStore(connection).SaveAccessRight(right) == kSuccess) {
                ++added;
                doorChanged = true;
            } else {
                failures = true;
            }
        }
        // The door's last modified date is set once per door, and only when at least one right was
        // saved on it.
        if (doorChanged) DoorStore(connection).SetDoorLastModifiedDate(door);
    }
    if (!refused.empty()) {
        ui.Message(Text(0, "These access rights were not added:") + refused,
                   Text(0, "Access Rights Not Allowed"), Icon::Exclamation);
    }
    if (failures) {
        ui.Message(Text(0, "Unable to Add Some of the Selected Access Rights"),
                   Text(0, "Error Saving Access Right"), Icon::Exclamation);
    }
    return added;
}

Status SetRightTimeZones(std::int32_t credential, std::int32_t door, const std::string& TZInfo,
                         clsDBConnection& connection, Ui& ui) {
    clsAccessRight right;
    right.CredID = credential;
    right.doorID = door;
    // A right that cannot be read returns the read status without showing a message.
    if (const Status found = AccessRightStore(connection).GetAccessRight(right); found != kSuccess)
        return found;
    // The mechanical check uses the stored right's DoorType and runs before any time zone check.
    if (right.DoorType == kMechanical) return RefuseMechanical(ui);
    if (const std::string problem = TimeZoneProblem(TZInfo, right.DoorType); !problem.empty()) {
        return Refuse(ui, problem, Text(0, "Data Entry Error"));
    }
    // TZInfo is validated as given, then cut or padded to 8 characters, so "101" becomes
    // "10100000".
    std::string zones = TZInfo.substr(0, 8);
    zones.resize(8, '0');
    // A right always keeps at least one time zone.
    right.timeZone = zones == "00000000" ? kNewRightTimeZones : zones;
    const Status saved = AccessRightStore(connection).SaveAccessRight(right);
    // The door's date changes only when the save succeeded.
    if (saved == kSuccess) DoorStore(connection).SetDoorLastModifiedDate(door);
    return saved;
}

Status DeleteAccessRights(
    const std::vector<std::pair<std::int32_t, std::int32_t>>& credentialAndDoor,
    clsDBConnection& connection, Ui& ui) {
    // Every pair is checked before the question is asked, so one mechanical door refuses the whole
    // list and nothing is asked or deleted.
    for (const auto& pair : credentialAndDoor) {
        if (IsMechanicalDoor(connection, pair.second)) return RefuseMechanical(ui);
    }
    if (ui.MsgBox(Text(0, "Are you sure?"), Buttons::YesNoDestroys, Icon::Question,
                  Text(0, "Confirm Deletion")) != Answer::Yes) {
        return kRefused;
    }
    std::string emptiedTarnexDoors;
    const Status deleted = AllOrNothing(connection, "DeleteAccessRights", [&] {
        for (const auto& [credential, door] : credentialAndDoor) {
            clsAccessRight right;
            right.CredID = credential;
            right.doorID = door;
            // Pairs without a stored right are skipped rather than treated as failures.
            if (AccessRightStore(connection).GetAccessRight(right) != kSuccess) continue;
            const Status status = AccessRightStore(connection).DeleteAccessRight(right);
            // errLastTarnexRight counts as a deletion: the door name is collected and the loop
            // goes on. Any other failure ends the loop with that status, which AllOrNothing
            // returns.
            if (status == errLastTarnexRight) {
                emptiedTarnexDoors += "\r\n" + right.DoorName;
            } else if (status != kSuccess) {
                return status;
            }
        }
        return kSuccess;
    });
    // The Tarnex warning is shown only after the whole deletion has succeeded.
    if (deleted != kSuccess) {
        ui.Message(ErrorText(deleted), Text(0, "Operation Failed"), Icon::Critical);
        return deleted;
    }
    if (!emptiedTarnexDoors.empty()) {
        ui.Message(
            Text(0, "The last Access Right has been deleted from the following Tarnex Door(s) ") +
                emptiedTarnexDoors + "\r\n" +
                Text(
                    0,
                    "You will not be able to program these doors until they have at least one access right."),
            Text(0, "Critical Information"), Icon::Critical);
    }
    return kSuccess;
}

namespace {

template <typename Copy>
Status ConfirmedCopy(Ui& ui, Copy copy) {
    if (ui.MsgBox(
            Text(
                0,
                "ALL Existing Access Rights and Time Zone Settings Will Be REMOVED BEFORE COPY. Continue?"),
            Buttons::YesNo, Icon::Exclamation, Text(0, "Confirm Copy")) != Answer::Yes) {
        return kRefused;
    }
    const Status copied = copy();
    if (copied != kSuccess) {
        ui.Message(Text(0, "Unable to Copy Access Rights. No Changes have been made"),
                   Text(0, "Operation Failed"), Icon::Critical);
    }
    return copied;
}

}  // namespace

Status CopyAccessRightsByDoor(std::int32_t source, const std::vector<std::int32_t>& targets,
                              clsDBConnection& connection, Ui& ui) {
    // Only the source door is checked for a mechanical lock, and the targets are passed on as
    // given. A copy by credential has no such check and goes straight to the question.
    if (IsMechanicalDoor(connection, source)) return RefuseMechanical(ui);
    return ConfirmedCopy(
        ui, [&] { return AccessRightStore(connection).CopyRightsByDoor(source, targets); });
}

Status CopyAccessRightsByCredential(std::int32_t source, const std::vector<std::int32_t>& targets,
                                    clsDBConnection& connection, Ui& ui) {
    return ConfirmedCopy(
        ui, [&] { return AccessRightStore(connection).CopyRightsByCredential(source, targets); });
}

}  // namespace tessera
