/*
 * Applies the edit rules for time zones, holidays, auto-unlocks and a door's calendar links, then
 * hands each change to ScheduleStore or DoorStore. Each public function checks and normalizes its
 * input and asks a Yes/No question before a deletion. It then writes through AllOrNothing, so a
 * record change and the marking of the doors that must be programmed again stand or fall together,
 * and passes the result to ReportFailure. Refusals show their own message and return kRefused.
 * Holidays and auto-unlocks share SaveCalendarEvent, and LinkExactly rewrites a door's links once
 * per kind.
 */
#include "model/ScheduleRules.h"

#include <algorithm>
#include <functional>

#include "base/FieldValidator.h"
#include "base/Texts.h"
#include "catalog/DeviceSpecFactory.h"
#include "catalog/DeviceTypes.h"
#include "catalog/DoorLockType.h"
#include "platform/TextUtil.h"
#include "store/AllOrNothing.h"
#include "store/DoorStore.h"
#include "store/ScheduleStore.h"
#include "store/ScheduleStrings.h"

namespace tessera {
namespace {

// Returned after a refusal's message has been shown; SaveTimeZoneWithRules keeps a failing store
// zero from being returned as this value.
constexpr Status kRefused = 0;
// Time zone 1 can be neither edited nor deleted, and NewTimeZoneSlot starts after it.
constexpr std::int32_t kDefaultTimeZone = 1;
// The name of a free time zone slot: NewTimeZoneSlot looks for it, a save refuses it as a name,
// and a delete treats it as nothing to delete.
constexpr const char* kUndefined = "Undefined";

Status Refuse(Ui& ui, const std::string& text,
              const std::string& title = Text(0, "Data Entry Error")) {
    ui.Message(text, title, Icon::Exclamation);
    return kRefused;
}

// Every question asked here deletes something when answered Yes.
bool Confirmed(Ui& ui, const std::string& question, const std::string& title) {
    // Any answer other than Yes counts as a refusal.
    return ui.MsgBox(question, Buttons::YesNoDestroys, Icon::Question, title) == Answer::Yes;
}

// Saves a holiday or auto-unlock and marks the doors linked to it, as one change; a number
// given to a new one goes again with the row when the change is undone.
template <typename Record>
Status SaveCalendarEvent(
    clsDBConnection& connection, Record& event, DoorEventType type,
    Status (ScheduleStore::*save)(Record&),
    const std::function<Status()>& then = [] { return kSuccess; }) {
    const std::int32_t storedNumber = event.Number;
    const Status status = AllOrNothing(connection, "SaveCalendarEvent", [&] {
        const Status saved = (ScheduleStore(connection).*save)(event);
        if (saved != kSuccess) return saved;
        const Status marked =
            ScheduleStore(connection).MarkDoorsOfEventModified(type, event.Number);
        // then runs inside the same change after the marks, so its failure undoes the save too;
        // the default does nothing.
        return marked == kSuccess ? then() : marked;
    });
    // Put back only on failure; after success the record keeps whatever number the save gave it.
    if (status != kSuccess) event.Number = storedNumber;
    return status;
}

// Names are listed one to a line (lists, reports, exported rows): a line break or another
// control character, or bytes that are not UTF-8, would break the line. The stored name takes
// 32 characters.
bool NameFitsOneLine(Ui& ui, const std::string& name, const std::string& label) {
    // There is no lower length limit here; every caller refuses an empty trimmed name before this.
    return ValidateField(ui, name, kFieldLineText, kNoLimit, 32, label);
}

bool TimeZoneNameUsed(clsDBConnection& connection, const TimeZoneEntry& entry) {
    // All eight slots, the default included, are searched case-insensitively with the entry's own
    // number skipped; a slot that cannot be read counts as not using the name.
    for (std::int32_t number = 1; number <= 8; ++number) {
        TimeZoneRecord other;
        if (number != entry.Number &&
            ScheduleStore(connection).GetTimeZone(number, other) == kSuccess &&
            IEquals(other.Name, entry.Name)) {
            return true;
        }
    }
    return false;
}

Status RefuseDefaultTimeZone(Ui& ui) {
    return Refuse(
        ui, Text(0, "Select another Time Zone Editing\\Deleting Default Time Zone is Not Allowed"),
        Text(0, "Time Zone Error"));
}

// Two holidays overlap when they share at least one minute.
std::vector<std::string> OverlappingHolidays(clsDBConnection& connection,
                                             const HolidayRecord& holiday) {
    std::vector<HolidayRecord> all;
    // A list that cannot be read warns of nothing; the save that follows reports the failure.
    static_cast<void>(ScheduleStore(connection).GetHolidays(all));
    std::vector<std::string> names;
    for (const auto& other : all) {
        // The test is strict at both ends, so holidays that only touch, one ending at 08:00 and
        // one starting at 08:00, do not overlap. The holiday's own number is skipped, so an edit
        // is not compared with itself.
        if (other.Number != holiday.Number && other.StartDateTime < holiday.EndDateTime &&
            holiday.StartDateTime < other.EndDateTime) {
            names.push_back(other.Name);
        }
    }
    return names;
}

template <typename Record>
bool NameTakenByAnother(Status found, const Record& other, std::int32_t number) {
    // A record found under the name but with the same number is the one being edited, so keeping
    // its name is allowed; a failed lookup leaves the name free.
    return found == kSuccess && other.Number != number;
}

// Removing the date part leaves the fraction of a day, 0.75 for 18:00, so auto-unlock times
// compare by clock time only.
double TimeOfDay(OleDate time) { return time - DatePart(time); }

void OfferToUnlinkOverlaps(const AutoUnlockRecord& autoUnlock, clsDBConnection& connection,
                           Ui& ui) {
    std::vector<std::int32_t> overlapping;
    // Runs after the save was committed; any read failure ends the offer here and the saved
    // auto-unlock stands.
    if (ScheduleStore(connection).GetOverlappingAutoUnlocks(autoUnlock.Number, overlapping, ui) !=
            kSuccess ||
        overlapping.empty())
        return;
    std::vector<std::int32_t> mine;
    if (ScheduleStore(connection).GetDoorsOfEvent(kAutoUnlockEvent, autoUnlock.Number, mine) !=
        kSuccess)
        return;
    std::vector<std::int32_t> doors;
    // doors collects, each once, the doors linked both to this auto-unlock and to at least one
    // auto-unlock that overlaps it.
    for (const std::int32_t other : overlapping) {
        std::vector<std::int32_t> theirs;
        if (ScheduleStore(connection).GetDoorsOfEvent(kAutoUnlockEvent, other, theirs) != kSuccess)
            return;
        for (const std::int32_t door : mine) {
            if (std::find(theirs.begin(), theirs.end(), door) != theirs.end() &&
                std::find(doors.begin(), doors.end(), door) == doors.end()) {
                doors.push_back(door);
            }
        }
    }
    if (doors.empty()) return;
    if (Confirmed(ui,
                  Text(0, "The changes made resulted in AutoUnlocks overlapping in ") +
                      std::to_string(doors.size()) +
                      Text(0, " doors. Would you like to delete this Autounlock from these doors?"),
                  Text(0, "Doors With Overlapping Autounlocks"))) {
        // The removals are not one change: the first failure is reported and stops the loop, and
        // doors already handled stay unlinked.
        for (const std::int32_t door : doors) {
            const Status removed =
                ScheduleStore(connection).RemoveAutoUnlockFromDoor(door, autoUnlock.Number);
            if (ReportFailure(ui, removed, Text(0, "Operation Failed")) != kSuccess) return;
        }
    }
}

bool Contains(const std::vector<std::int32_t>& numbers, std::int32_t number) {
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// Links of one kind become exactly the chosen ones; changed counts the links added or removed.
// Chosen numbers that name nothing stored are left out.
template <typename Record>
Status LinkExactly(clsDBConnection& connection, std::int32_t door,
                   const std::vector<std::int32_t>& chosen,
                   Status (ScheduleStore::*read)(std::vector<Record>&, std::int32_t),
                   Status (ScheduleStore::*add)(std::int32_t, std::int32_t, const std::string&),
                   Status (ScheduleStore::*remove)(std::int32_t, std::int32_t), int& changed) {
    // linked holds the door's current links; all, read with door 0, supplies the names for new
    // links.
    std::vector<Record> linked;
    std::vector<Record> all;
    if (const Status status = (ScheduleStore(connection).*read)(linked, door); status != kSuccess)
        return status;
    if (const Status status = (ScheduleStore(connection).*read)(all, 0); status != kSuccess)
        return status;
    std::vector<std::int32_t> kept;
    // Example: linked 2 and 5, chosen 5 and 7, all 2, 5 and 7. Then 2 is removed, 5 kept and 7
    // added, and changed grows by 2.
    for (const Record& link : linked) {
        if (Contains(chosen, link.Number)) {
            kept.push_back(link.Number);
        } else if (const Status status = (ScheduleStore(connection).*remove)(door, link.Number);
                   status != kSuccess) {
            // A failure returns at once with earlier adds and removes already made; the caller's
            // AllOrNothing is what undoes them.
            return status;
        } else {
            ++changed;
        }
    }
    for (const Record& event : all) {
        if (!Contains(chosen, event.Number) || Contains(kept, event.Number)) continue;
        if (const Status status = (ScheduleStore(connection).*add)(door, event.Number, event.Name);
            status != kSuccess)
            return status;
        ++changed;
    }
    return kSuccess;
}

}  // namespace

std::optional<std::int32_t> NewTimeZoneSlot(clsDBConnection& connection, Ui& ui) {
    // The lowest slot from 2 to 8 still named Undefined is offered; unreadable slots are passed
    // over.
    for (std::int32_t number = 2; number <= 8; ++number) {
        TimeZoneRecord zone;
        if (ScheduleStore(connection).GetTimeZone(number, zone) == kSuccess &&
            zone.Name == kUndefined)
            return number;
    }
    Refuse(ui, Text(0, "All Time Zones have been defined.  Edit an existing Time Zone"),
           Text(0, "All Time Zones have been defined"));
    return std::nullopt;
}

Status SaveTimeZoneWithRules(const TimeZoneEntry& entry, clsDBConnection& connection, Ui& ui) {
    // The checks run in this order, each stopping the save with its own message; the trimmed name
    // is what is checked and saved.
    if (entry.Number == kDefaultTimeZone) return RefuseDefaultTimeZone(ui);
    const std::string name(Trim(entry.Name));
    if (name.empty()) return Refuse(ui, Text(0, "No name entered"));
    if (!NameFitsOneLine(ui, name, Text(0, "Time Zone Name"))) return kRefused;
    if (name == kUndefined)
        return Refuse(ui,
                      Text(0, "Name cannot be set to 'Undefined'. Use delete to clear Time Zone"));
    // TimeZoneNameUsed reads only the number and name of this entry.
    if (TimeZoneNameUsed(connection, {entry.Number, name, 0, 0, ""}))
        return Refuse(ui, Text(0, "Time Zone name already used"));
    // SevenDayMask of the mask must hold at least one 1, or no day is selected.
    if (SevenDayMask(entry.DOWMask).find('1') == std::string::npos)
        return Refuse(ui, Text(0, "No days selected"));
    // Any door may use the time zone: the change and the marks are one.
    const Status saved = AllOrNothing(connection, "SaveTimeZone", [&] {
        const Status status =
            ScheduleStore(connection)
                .SaveTimeZone(entry.Number, name, entry.StartTime, entry.EndTime, entry.DOWMask);
        // A zero from the store would read as kRefused, so it is turned into errNotFound.
        if (status != kSuccess) return status == 0 ? errNotFound : status;
        return ScheduleStore(connection).MarkEveryDoorModified();
    });
    return ReportFailure(ui, saved, Text(0, "Operation Failed"));
}

Status DeleteTimeZoneWithRules(std::int32_t Number, clsDBConnection& connection, Ui& ui) {
    // The same refusal as a save, before anything is read.
    if (Number == kDefaultTimeZone) return RefuseDefaultTimeZone(ui);
    TimeZoneRecord zone;
    // The zone is read first to tell a slot that is already free from one there is something to
    // clear in.
    if (const Status status = ScheduleStore(connection).GetTimeZone(Number, zone);
        status != kSuccess) {
        return ReportFailure(ui, status, Text(0, "Operation Failed"));
    }
    if (zone.Name == kUndefined)
        return Refuse(ui, Text(0, "This Time Zone is already undefined"),
                      Text(0, "Nothing to Delete"));
    if (!Confirmed(ui, Text(0, "Are you sure you want to Delete this time zone?"),
                   Text(0, "Delete Time Zone")))
        return kRefused;
    // Rights lose the time zone, so every lock must be programmed again, as after a save.
    const Status cleared = AllOrNothing(connection, "ClearTimeZone", [&] {
        const Status status = ScheduleStore(connection).ClearTimeZone(Number);
        return status == kSuccess ? ScheduleStore(connection).MarkEveryDoorModified() : status;
    });
    return ReportFailure(ui, cleared, Text(0, "Operation Failed"));
}

Status SaveHolidayWithRules(HolidayRecord& holiday, clsDBConnection& connection, Ui& ui) {
    // The trimmed name is written back to the caller's record before any check, so a refused
    // holiday also comes back trimmed.
    holiday.Name = std::string(Trim(holiday.Name));
    if (holiday.Name.empty()) return Refuse(ui, Text(0, "No name entered"));
    if (!NameFitsOneLine(ui, holiday.Name, Text(0, "Holiday Name"))) return kRefused;
    HolidayRecord other;
    if (NameTakenByAnother(ScheduleStore(connection).GetHolidayByName(holiday.Name, other), other,
                           holiday.Number)) {
        return Refuse(ui, Text(0, "Holiday name already used"));
    }
    // Written as not-greater, so an end equal to the start is refused too.
    if (!(holiday.EndDateTime > holiday.StartDateTime))
        return Refuse(ui, Text(0, "End of holiday must be after start"));
    const auto overlaps = OverlappingHolidays(connection, holiday);
    if (!overlaps.empty()) {
        std::string text = Text(0, "New holiday overlaps with");
        for (const auto& name : overlaps) text += "\r\n" + name;
        return Refuse(ui, text, Text(0, "Overlap Found"));
    }
    // The programming string is built from start, end and mode before the save, which is handed
    // the whole record.
    MakeHolidayProgString(holiday.StartDateTime, holiday.EndDateTime, holiday.Mode,
                          holiday.ProgString);
    // A door whose lock does not offer the (new) mode loses the holiday; it was marked for
    // programming with the others.
    std::int32_t unlinked = 0;
    const Status saved =
        SaveCalendarEvent(connection, holiday, kHolidayEvent, &ScheduleStore::SaveHoliday, [&] {
            // Runs inside the same change, so unlinked counts only the doors this save dropped,
            // and a failure here undoes the save.
            return ScheduleStore(connection).VerifyHolidayDoorAssignments(holiday.Number, unlinked);
        });
    if (saved == kSuccess && unlinked > 0) {
        ui.Message(Text(0, "The holiday was taken off ") + std::to_string(unlinked) +
                       Text(0, " door(s) whose locks do not offer its mode."),
                   Text(0, "Holiday Removed From Doors"), Icon::Information);
    }
    return ReportFailure(ui, saved, Text(0, "Operation Failed"));
}

Status DeleteHolidayWithRules(std::int32_t Number, clsDBConnection& connection, Ui& ui) {
    if (!Confirmed(ui, Text(0, "Are you sure you want to delete the current holiday?"),
                   Text(0, "Delete Holiday")))
        return kRefused;
    return ReportFailure(ui, ScheduleStore(connection).DeleteCalendarEvent(kHolidayEvent, Number),
                         Text(0, "Operation Failed"));
}

Status SaveAutoUnlockWithRules(AutoUnlockRecord& autoUnlock, clsDBConnection& connection, Ui& ui) {
    // Name and day mask are normalized on the caller's record; days are checked before the name,
    // unlike for a time zone.
    autoUnlock.Name = std::string(Trim(autoUnlock.Name));
    autoUnlock.DOWMask = SevenDayMask(autoUnlock.DOWMask);
    if (autoUnlock.DOWMask.find('1') == std::string::npos)
        return Refuse(ui, Text(0, "No days selected"));
    if (autoUnlock.Name.empty()) return Refuse(ui, Text(0, "No name entered"));
    if (!NameFitsOneLine(ui, autoUnlock.Name, Text(0, "AutoUnlock Name"))) return kRefused;
    AutoUnlockRecord other;
    if (NameTakenByAnother(ScheduleStore(connection).GetAutoUnlockByName(autoUnlock.Name, other),
                           other, autoUnlock.Number)) {
        return Refuse(ui, Text(0, "AutoUnlock name already used"));
    }
    const double start = TimeOfDay(autoUnlock.StartTime);
    const double end = TimeOfDay(autoUnlock.EndTime);
    // Only clock times count: 22:00 to 02:00 is refused, so an auto-unlock must end on the day it
    // starts.
    if (end < start) {
        return Refuse(
            ui,
            Text(
                0,
                "AutoUnlocks cannot span midnight, if this is desired create two AutoUnlocks, one up until 11:59 and a second starting at 12:00"));
    }
    // Equal times are accepted after an information message.
    if (end == start) {
        ui.Message(
            Text(0,
                 "Start and End times are equal. Lock will change to secure mode at the time set."),
            Text(0, "Setting Beginning of Secure Mode Time Only"), Icon::Information);
    }
    MakeAutoProgString(autoUnlock.StartTime, autoUnlock.EndTime, autoUnlock.DOWMask,
                       autoUnlock.ProgString);
    if (const Status saved = SaveCalendarEvent(connection, autoUnlock, kAutoUnlockEvent,
                                               &ScheduleStore::SaveAutoUnlock);
        saved != kSuccess) {
        return ReportFailure(ui, saved, Text(0, "Operation Failed"));
    }
    // Offered only after a successful save and outside its change: answering No or a failed
    // removal leaves the auto-unlock saved, and kSuccess is returned either way.
    OfferToUnlinkOverlaps(autoUnlock, connection, ui);
    return kSuccess;
}

Status DeleteAutoUnlockWithRules(std::int32_t Number, clsDBConnection& connection, Ui& ui) {
    if (!Confirmed(ui, Text(0, "Are you sure you want to delete the current autounlock?"),
                   Text(0, "Delete AutoUnlock"))) {
        return kRefused;
    }
    return ReportFailure(ui,
                         ScheduleStore(connection).DeleteCalendarEvent(kAutoUnlockEvent, Number),
                         Text(0, "Operation Failed"));
}

Status SaveDoorCalendarWithRules(std::int32_t DoorNumber, const std::vector<std::int32_t>& holidays,
                                 const std::vector<std::int32_t>& autoUnlocks,
                                 clsDBConnection& connection, const clsFacility& facility, Ui& ui) {
    DeviceRecord door;
    if (const Status status = DoorStore(connection).GetDevice(DoorNumber, door); status != kSuccess)
        return ReportFailure(ui, status, Text(0, "Operation Failed"));
    // Limits are checked on the sizes of the chosen lists, including numbers that name nothing
    // stored.
    if (!CheckAlmanacLimits(*MakeDeviceSpec(door.DevType, facility),
                            static_cast<std::int32_t>(holidays.size()),
                            static_cast<std::int32_t>(autoUnlocks.size()), ui)) {
        return kRefused;
    }
    // The store would leave such a link out without a word.
    const clsDeviceTypes types;
    // A chosen holiday that cannot be read passes this check.
    for (const std::int32_t number : holidays) {
        HolidayRecord holiday;
        if (ScheduleStore(connection).GetHolidayByNumber(number, holiday) == kSuccess &&
            !HolidayOffered(types, door.DevType, holiday.Mode)) {
            // The first offending holiday stops the save before anything is written.
            return Refuse(ui, Text(0, "This lock type does not offer the mode of the holiday ") +
                                  holiday.Name + ".");
        }
    }
    const Status saved = AllOrNothing(connection, "SaveDoorCalendar", [&] {
        int changed = 0;
        // Holidays first, then auto-unlocks, both adding to changed; the first failure skips the
        // rest and undoes the change.
        Status status = LinkExactly(connection, DoorNumber, holidays, &ScheduleStore::GetHolidays,
                                    &ScheduleStore::AddHolidayToDoor,
                                    &ScheduleStore::RemoveHolidayFromDoor, changed);
        if (status == kSuccess) {
            status =
                LinkExactly(connection, DoorNumber, autoUnlocks, &ScheduleStore::GetAutoUnlocks,
                            &ScheduleStore::AddAutoUnlockToDoor,
                            &ScheduleStore::RemoveAutoUnlockFromDoor, changed);
        }
        // The lock learns its calendar only when programmed again.
        if (status == kSuccess && changed > 0)
            DoorStore(connection).MarkDoorsModified({DoorNumber}, true);
        return status;
    });
    return ReportFailure(ui, saved, Text(0, "Operation Failed"));
}

// Reports only and repairs nothing; each holiday gap gets a message of its own.
void CheckAlmanacConsistency(clsDBConnection& connection, Ui& ui) {
    ScheduleStore schedules(connection);
    if (schedules.CountOrphanDoorLinks() > 0) {
        ui.Message(Text(0, "There are orphan records in the DoorALM table. ") +
                       Text(0, "This error should not affect program functions"),
                   Text(0, "Database Error"), Icon::Exclamation);
    }
    for (const HolidayGap gap : schedules.GetHolidayGaps()) {
        // Any gap other than name, start or end is reported as a missing mode.
        const char* problem =
            gap == HolidayGap::Name    ? "Holiday name is missing, Edit or delete to correct"
            : gap == HolidayGap::Start ? "Holiday start is missing, Edit or delete to correct"
            : gap == HolidayGap::End   ? "Edit or delete to correct, Missing Holiday end -"
                                       : "Holiday mode is missing, Edit or delete to correct";
        ui.Message(Text(0, problem), Text(0, "Missing Data"), Icon::Exclamation);
    }
}

}  // namespace tessera
