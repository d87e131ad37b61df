/*
 * Finds, confirms and removes what a stored door can no longer hold after its definition changes,
 * through three calls meant to run in order. FindWhatTheDoorCannotHold fills an UnheldByDoor,
 * ConfirmWhatTheDoorLoses puts it to the person, and RemoveWhatTheDoorCannotHold deletes what it
 * lists. The UnheldByDoor carries between them the rights and holiday numbers to remove, one
 * message line for each, and the count of rights that stay.
 */
#include "model/DoorUnheld.h"

#include <algorithm>

#include "base/Texts.h"
#include "catalog/DeviceTypes.h"
#include "catalog/DoorLockType.h"
#include "model/AccessRightsRules.h"
#include "store/AccessRightStore.h"
#include "store/ScheduleStore.h"

namespace tessera {

// Appends to unheld without clearing it, so pass a fresh one. A failed read of the door's rights
// returns that status before any holiday is checked.
Status FindWhatTheDoorCannotHold(clsDBConnection& connection, const DoorEdit& edit,
                                 UnheldByDoor& unheld) {
    const clsDevice& door = edit.door;
    std::vector<clsAccessRight> rights;
    if (const Status read = AccessRightStore(connection).GetRightsByDoor(rights, door.ID);
        read != kSuccess)
        return read;
    for (const auto& right : rights) {
        // An empty problem text means the right still fits the door's new type and credential
        // support. Such a right is counted, not listed, so the capacity check can use the count.
        const std::string problem = RightProblemOnDoor(right, door.DevType, door.CredentialSupport);
        if (problem.empty()) {
            ++unheld.rightsKept;
            continue;
        }
        unheld.lines.push_back(Text(0, "Access right of credential ") +
                               std::to_string(right.CredID) + " (" + right.PersonFullName +
                               "): " + problem);
        unheld.rights.push_back(right);
    }
    const clsDeviceTypes types;
    for (const std::int32_t number : edit.holidays) {
        HolidayRecord holiday;
        // A holiday that cannot be read is skipped: it is neither listed nor removed.
        if (ScheduleStore(connection).GetHolidayByNumber(number, holiday) != kSuccess ||
            HolidayOffered(types, door.DevType, holiday.Mode))
            continue;
        unheld.lines.push_back(Text(0, "Holiday ") + holiday.Name +
                               Text(0, ": this lock type does not offer its mode"));
        unheld.holidays.push_back(number);
    }
    return kSuccess;
}

bool ConfirmWhatTheDoorLoses(DoorEdit& edit, const UnheldByDoor& unheld, Ui& ui) {
    clsDevice& door = edit.door;
    const std::int32_t capacity = door.LockSpec().UserCapacity();
    // The capacity check comes first and refuses even when nothing is listed. For example, with 12
    // rights kept and a lock taking 10 users, the person is told and false is returned. Mechanical
    // doors skip this check.
    if (door.DevType != kMechanical && unheld.rightsKept > capacity) {
        ui.Message(Text(0, "The door would keep ") + std::to_string(unheld.rightsKept) +
                       Text(0, " access rights, more than the ") + std::to_string(capacity) +
                       Text(0, " users its lock takes. Remove access rights first."),
                   Text(0, "Data Entry Error"), Icon::Exclamation);
        return false;
    }
    if (unheld.lines.empty()) return true;
    std::string text = Text(0, "The door can no longer hold these, which will be removed:");
    for (const auto& line : unheld.lines) text += "\r\n" + line;
    text += "\r\n" + Text(0, "Save the door without them?");
    return ui.MsgBox(text, Buttons::YesNo, Icon::Question, Text(0, "Verify")) == Answer::Yes;
}

Status RemoveWhatTheDoorCannotHold(clsDBConnection& connection, std::int32_t door,
                                   const UnheldByDoor& unheld) {
    // Rights go before holidays, and the first failure stops the run; anything already removed
    // stays removed.
    for (const auto& right : unheld.rights) {
        // A Tarnex door left without rights is a warning elsewhere, not a failure.
        if (const Status removed = AccessRightStore(connection).DeleteAccessRight(right);
            removed != kSuccess && removed != errLastTarnexRight)
            return removed;
    }
    for (const std::int32_t holiday : unheld.holidays) {
        if (const Status removed = ScheduleStore(connection).RemoveHolidayFromDoor(door, holiday);
            removed != kSuccess)
            return removed;
    }
    return kSuccess;
}

}  // namespace tessera
