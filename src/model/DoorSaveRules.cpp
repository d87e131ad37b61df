/*
 * Saves a door from a DoorEdit only after it passes checks: name form and uniqueness, credential
 * support, the reader's connection against other doors, the Vantor setup question, notes, calendar
 * limits and, for a stored door, the person's consent to what it can no longer hold. A refusal
 * shows a message and returns kRefused; a store failure returns its own status. The door, its
 * calendar links and the removals are then written in one AllOrNothing call, after which the
 * facility's keypad flags are refreshed.
 */
#include "model/DoorSaveRules.h"

#include <algorithm>

#include "base/FieldValidator.h"
#include "base/Texts.h"
#include "catalog/DeviceSpecFactory.h"
#include "catalog/DeviceTypes.h"
#include "catalog/DoorLockType.h"
#include "model/DoorUnheld.h"
#include "model/ReaderConnection.h"
#include "platform/TextUtil.h"
#include "store/AllOrNothing.h"
#include "store/DoorStore.h"
#include "store/ScheduleStore.h"

namespace tessera {
namespace {

// The result for a check the person failed or declined: they have already been told, and nothing
// is stored.
constexpr Status kRefused = 0;
constexpr int kSpecialReaderAddress = 170;

bool Refuse(Ui& ui, const std::string& text,
            const std::string& title = Text(0, "Data Entry Error")) {
    ui.Message(text, title, Icon::Exclamation);
    return false;
}

bool CheckName(const clsDevice& door, const clsFacility& facility, Ui& ui) {
    // QUIP facilities allow 1 to 8 alphanumeric characters; all others allow 1 to 32 characters of
    // the device text set.
    if (facility.UseQUIP)
        return ValidateField(ui, door.Name, kFieldAlphanumeric, 1, 8, "Door Name");
    return ValidateField(ui, door.Name, kFieldDeviceText, 1, 32, "Door Name");
}

// Where a door's reader answers. A hand reader door holds no TCP port: every hand reader is
// reached on the facility's HandReaderPort.
std::optional<ReaderConnection> ReachedAt(clsDeviceSpec& lockSpec, std::int32_t devType,
                                          const clsFacility& facility) {
    // Empty for a lock whose settings hold no reader connection, which skips every network check.
    auto reader = ReaderConnectionOf(lockSpec);
    if (reader && devType == kPalmgateII) reader->port = facility.HandReaderPort;
    return reader;
}

// Another door whose reader is the unit wanted, if any.
std::optional<std::string> DoorOnLine(const std::vector<DeviceRecord>& others,
                                      const ReaderConnection& wanted, const clsFacility& facility) {
    for (const DeviceRecord& other : others) {
        // Each other door's settings are rebuilt from its stored string, so its connection is
        // compared the same way, hand reader port included.
        auto lockSpec = MakeDeviceSpec(other.DevType, facility);
        lockSpec->SetPropertyString(other.PropertyString);
        const auto theirs = ReachedAt(*lockSpec, other.DevType, facility);
        // The first matching door wins, and its name goes into the message.
        if (theirs && SameUnit(*theirs, wanted)) return other.Name;
    }
    return std::nullopt;
}

bool CheckNetworkedReader(clsDBConnection& connection, clsDevice& door, const clsFacility& facility,
                          Ui& ui) {
    const auto reader = ReachedAt(door.LockSpec(), door.DevType, facility);
    if (!reader) return true;
    // Only connection type 0 has its address checked as IPv4, with surrounding blanks ignored.
    if (reader->connectionType == 0 && !ValidIPv4(std::string(Trim(reader->address)))) {
        return Refuse(ui, Text(0, "TCP/IP address is invalid"));
    }
    // The range check runs before the 170 check, so an address of 300 gets the range message.
    if (reader->readerAddress < 0 || reader->readerAddress > 254) {
        return Refuse(ui, Text(0, "Reader Address must be beween 0 and 254"));
    }
    if (reader->readerAddress == kSpecialReaderAddress) {
        return Refuse(ui, Text(0, "Reader Address 170 is special and should not be used"));
    }
    std::vector<DeviceRecord> others;
    // The door's own ID is left out so that re-saving it never clashes with itself; ReportFailure
    // shows the store error.
    if (ReportFailure(ui, DoorStore(connection).GetDoorsExcept(door.ID, others),
                      Text(0, "Database Error")) != kSuccess)
        return false;
    if (const auto owner = DoorOnLine(others, *reader, facility)) {
        return Refuse(
            ui,
            Text(0, "The connection settings and address entered are already used by the door ") +
                *owner);
    }
    // Only Vantor doors have their port checked, since hand readers take the facility's
    // HandReaderPort.
    if (door.DevType == kVantor && (reader->port < 1 || reader->port > 65535))
        return Refuse(ui, Text(0, "Port Invalid"));
    // Further hand readers on a line are reached through the one with address 1.
    if (door.DevType == kPalmgateII && reader->readerAddress > 1) {
        // For example, a hand reader at address 3 needs another door on the same line at address
        // 1.
        ReaderConnection first = *reader;
        first.readerAddress = 1;
        if (!DoorOnLine(others, first, facility)) return Refuse(ui, Text(0, "Reader 1 Missing"));
    }
    return true;
}

// Yes/No go on (Yes would open the setup screen first); Cancel stops.
bool ConfirmVantorSetup(const DoorEdit& edit, Ui& ui) {
    // Other types, and any door whose setup was read, go on without the question.
    if (edit.door.DevType != kVantor || edit.vantorSetupRead) return true;
    return ui.MsgBox(
               Text(
                   0,
                   "Vantor Doors cannot be programmed until their setup is updated from the setup screen. Would you like to enter the setup screen now?  If you select 'No' this door will be saved but programming may fail."),
               Buttons::YesNoCancel, Icon::Critical,
               Text(0, "Critical Information")) != Answer::Cancel;
}

bool CheckNotes(const clsDevice& door, Ui& ui) {
    // Empty notes pass; otherwise they must be valid text of at most 32 characters.
    if (door.Notes.empty() || IsFieldValid(door.Notes, kFieldText, kNoLimit, 32)) return true;
    return Refuse(ui, Text(0, "Notes Invalid"));
}

void CarryResetPointID(DoorEdit& edit) {
    // Only Tarnex doors carry the marker; other doors keep LastProgrammed as entered.
    if (edit.door.DevType != kTarnexLock) return;
    if (edit.resetPointID) {
        edit.door.LastProgrammed = kResetPointMarker;
    } else if (edit.door.LastProgrammed == kResetPointMarker) {
        // Turning the option off clears the marker, while a real programming date is left alone.
        edit.door.LastProgrammed = 0;
    }
}

// The door's links become exactly the chosen holidays and auto-unlocks; holidays and
// auto-unlocks that no longer exist are left out. Returns the first failure.
Status SaveCalendar(clsDBConnection& connection, const DoorEdit& edit) {
    std::int32_t removed = 0;
    // Both link sets are cleared first, so the save replaces the door's calendar instead of adding
    // to it.
    if (const Status cleared =
            ScheduleStore(connection).DeleteAllHolidaysFromDoor(edit.door.ID, removed);
        cleared != kSuccess)
        return cleared;
    if (const Status cleared =
            ScheduleStore(connection).DeleteAllAutoUnlocksFromDoor(edit.door.ID, removed);
        cleared != kSuccess)
        return cleared;
    for (const std::int32_t number : edit.holidays) {
        HolidayRecord holiday;
        // A chosen number whose holiday cannot be read is skipped rather than failing the save.
        if (ScheduleStore(connection).GetHolidayByNumber(number, holiday) != kSuccess) continue;
        if (const Status added =
                ScheduleStore(connection).AddHolidayToDoor(edit.door.ID, number, holiday.Name);
            added != kSuccess)
            return added;
    }
    for (const std::int32_t number : edit.autoUnlocks) {
        AutoUnlockRecord autoUnlock;
        if (ScheduleStore(connection).GetAutoUnlockByNumber(number, autoUnlock) != kSuccess)
            continue;
        // errDoorCalendarLink: chosen twice, already linked.
        if (const Status added = ScheduleStore(connection)
                                     .AddAutoUnlockToDoor(edit.door.ID, number, autoUnlock.Name);
            added != kSuccess && added != errDoorCalendarLink)
            return added;
    }
    return kSuccess;
}

}  // namespace

Status SaveDoorWithRules(DoorEdit& edit, clsDBConnection& connection, clsFacility& facility,
                         Ui& ui) {
    // Checked before any trimming or question.
    if (!connection.IsOpen()) return errNotOpen;
    clsDevice& door = edit.door;
    // Blanks around a name are never part of it, whichever face typed it.
    door.Name = std::string(Trim(door.Name));
    door.GroupName = std::string(Trim(door.GroupName));
    if (!CheckName(door, facility, ui)) return kRefused;
    // Mechanical doors skip the credential support check.
    if (door.DevType != kMechanical && !CheckCredentialSupportChosen(door.CredentialSupport, ui))
        return kRefused;
    bool nameUsed = false;
    if (const Status read = DoorStore(connection).IsDoorNameUsed(door.Name, door.ID, nameUsed);
        read != kSuccess)
        return read;
    if (nameUsed) {
        // Refuse only shows the message, so the refusal status is returned separately.
        Refuse(ui, Text(0, "Door name already used"));
        return kRefused;
    }
    if (!CheckNetworkedReader(connection, door, facility, ui)) return kRefused;
    if (!ConfirmVantorSetup(edit, ui)) return kRefused;
    if (!CheckNotes(door, ui)) return kRefused;
    if (!CheckAlmanacLimits(door.LockSpec(), static_cast<std::int32_t>(edit.holidays.size()),
                            static_cast<std::int32_t>(edit.autoUnlocks.size()), ui)) {
        return kRefused;
    }
    // An ID of 0 marks a new door, which has nothing stored to compare or take away. The value is
    // also restored if the save fails.
    const std::int32_t storedID = door.ID;
    UnheldByDoor unheld;
    if (storedID != 0) {
        if (const Status read = FindWhatTheDoorCannotHold(connection, edit, unheld);
            read != kSuccess) {
            ui.Message(ErrorText(read), Text(0, "Operation Failed"), Icon::Critical);
            return read;
        }
        // Declining leaves the store untouched.
        if (!ConfirmWhatTheDoorLoses(edit, unheld, ui)) return kRefused;
    }
    // Applied only after every check has passed, so a refused save leaves LastProgrammed as it was
    // entered.
    CarryResetPointID(edit);
    // The door, its calendar and what it can no longer hold are one change.
    const Status saved = AllOrNothing(connection, "SaveDevice", [&] {
        // The door is stored first because the calendar links use door.ID, which a new door only
        // gets from Save; the reset below undoes that on failure.
        if (const Status status = door.Save(); status != kSuccess) return status;
        if (const Status status = SaveCalendar(connection, edit); status != kSuccess) return status;
        return RemoveWhatTheDoorCannotHold(connection, storedID, unheld);
    });
    if (saved != kSuccess) {
        door.ID = storedID;  // a door just added went with the rest
        ui.Message(ErrorText(saved), Text(0, "Operation Failed"), Icon::Critical);
        return saved;
    }
    // Runs only after a successful save, and its status becomes the result.
    return RefreshKeypadsInUse(connection, facility);
}

}  // namespace tessera
