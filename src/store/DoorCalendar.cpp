// The door calendar: DoorALM links between doors and their holidays and auto-unlocks.

#include <SQLiteCpp/Statement.h>

#include "catalog/DeviceTypes.h"
#include "store/DoorStore.h"
#include "store/NestedTransaction.h"
#include "store/RowValues.h"
#include "store/ScheduleStore.h"

namespace tessera {
namespace {

// True when the door already has a link of this type to this event; the first row found is enough.
bool LinkExists(SQLite::Database& db, DoorEventType type, std::int32_t door, std::int32_t event) {
    SQLite::Statement query(db,
                            "SELECT 1 FROM DoorALM WHERE EventType = ? AND DoorNumber = ? "
                            "AND EventNumber = ?");
    query.bind(1, static_cast<int>(type));
    query.bind(2, door);
    query.bind(3, event);
    return query.executeStep();
}

}  // namespace

// Checks before inserting, so a repeated link is either refused with errDoorCalendarLink or
// accepted as done without a second row, as refuseDuplicate chooses.
Status ScheduleStore::AddDoorLink(DoorEventType type, std::int32_t DoorNumber,
                                  std::int32_t EventNumber, const std::string& EventName,
                                  bool refuseDuplicate) {
    return connection_.Run("AddDoorLink", [&](SQLite::Database& db) {
        if (LinkExists(db, type, DoorNumber, EventNumber)) {
            return refuseDuplicate ? errDoorCalendarLink : kSuccess;
        }
        SQLite::Statement insert(
            db,
            "INSERT INTO DoorALM (DoorNumber, EventNumber, EventName, EventType) VALUES (?, ?, ?, ?)");
        insert.bind(1, DoorNumber);
        insert.bind(2, EventNumber);
        insert.bind(3, EventName);
        insert.bind(4, static_cast<int>(type));
        insert.exec();
        return kSuccess;
    });
}

Status ScheduleStore::RemoveDoorLink(DoorEventType type, std::int32_t DoorNumber,
                                     std::int32_t EventNumber, bool refuseMissing) {
    return connection_.Run("RemoveDoorLink", [&](SQLite::Database& db) {
        SQLite::Statement remove(
            db, "DELETE FROM DoorALM WHERE EventType = ? AND DoorNumber = ? AND EventNumber = ?");
        remove.bind(1, static_cast<int>(type));
        remove.bind(2, DoorNumber);
        remove.bind(3, EventNumber);
        // Parsed as (no row deleted && refuseMissing) ? errDoorCalendarLink : kSuccess, so
        // deleting an absent link succeeds unless refuseMissing is set.
        return remove.exec() == 0 && refuseMissing ? errDoorCalendarLink : kSuccess;
    });
}

Status ScheduleStore::RemoveDoorLinksOfType(DoorEventType type, std::int32_t DoorNumber,
                                            std::int32_t& RecordsAffected) {
    return connection_.Run("RemoveDoorLinksOfType", [&](SQLite::Database& db) {
        SQLite::Statement remove(db, "DELETE FROM DoorALM WHERE EventType = ? AND DoorNumber = ?");
        remove.bind(1, static_cast<int>(type));
        remove.bind(2, DoorNumber);
        // Every matching row is deleted and the count goes to RecordsAffected, which stays
        // untouched when Run fails before this point.
        RecordsAffected = remove.exec();
        return kSuccess;
    });
}

Status ScheduleStore::AddHolidayToDoor(std::int32_t DoorNumber, std::int32_t HolidayNumber,
                                       const std::string& HolidayName) {
    // Holidays accept a repeated link; auto-unlocks refuse one, and their removal also refuses a
    // link that is not there.
    return AddDoorLink(kHolidayEvent, DoorNumber, HolidayNumber, HolidayName, false);
}

Status ScheduleStore::AddAutoUnlockToDoor(std::int32_t DoorNumber, std::int32_t AutoUnlockNumber,
                                          const std::string& AutoUnlockName) {
    return AddDoorLink(kAutoUnlockEvent, DoorNumber, AutoUnlockNumber, AutoUnlockName, true);
}

Status ScheduleStore::RemoveHolidayFromDoor(std::int32_t DoorNumber, std::int32_t HolidayNumber) {
    return RemoveDoorLink(kHolidayEvent, DoorNumber, HolidayNumber, false);
}

Status ScheduleStore::RemoveAutoUnlockFromDoor(std::int32_t DoorNumber,
                                               std::int32_t AutoUnlockNumber) {
    return RemoveDoorLink(kAutoUnlockEvent, DoorNumber, AutoUnlockNumber, true);
}

Status ScheduleStore::DeleteAllHolidaysFromDoor(std::int32_t DoorNumber,
                                                std::int32_t& RecordsAffected) {
    return RemoveDoorLinksOfType(kHolidayEvent, DoorNumber, RecordsAffected);
}

Status ScheduleStore::DeleteAllAutoUnlocksFromDoor(std::int32_t DoorNumber,
                                                   std::int32_t& RecordsAffected) {
    return RemoveDoorLinksOfType(kAutoUnlockEvent, DoorNumber, RecordsAffected);
}

Status ScheduleStore::VerifyHolidayDoorAssignments(std::int32_t HolidayNumber,
                                                   std::int32_t& DoorsAffected) {
    // Drops the holiday's door links whose lock type cannot use the holiday's mode and counts them
    // in DoorsAffected; a holiday number with no Holiday row gives errNotFound.
    return connection_.Run("VerifyHolidayDoorAssignments", [&](SQLite::Database& db) {
        SQLite::Statement holiday(db, "SELECT HolidayMode FROM Holiday WHERE HolidayNum = ?");
        holiday.bind(1, HolidayNumber);
        if (!holiday.executeStep()) return errNotFound;
        const std::int32_t mode = IntOf(holiday.getColumn(0));

        SQLite::Statement doors(db,
                                "SELECT Door.DoorNumber, Door.Type FROM Door JOIN DoorALM "
                                "ON Door.DoorNumber = DoorALM.DoorNumber "
                                "WHERE DoorALM.EventType = 1 AND DoorALM.EventNumber = ?");
        doors.bind(1, HolidayNumber);
        const clsDeviceTypes types;
        std::vector<std::int32_t> unfit;
        while (doors.executeStep()) {
            // A door fits when its supported holiday types share a bit with the mode: mode 2
            // against supported 5 gives 2 & 5 = 0, so the door goes on the removal list, while
            // supported 6 gives 2 and keeps the link.
            if ((types.HolidayTypesSupported(IntOf(doors.getColumn(1))) & mode) == 0) {
                unfit.push_back(IntOf(doors.getColumn(0)));
            }
        }
        // Doors are collected before any deletion, so DoorALM rows are not deleted while the join
        // over them is still being stepped.
        SQLite::Statement remove(
            db, "DELETE FROM DoorALM WHERE EventType = 1 AND DoorNumber = ? AND EventNumber = ?");
        NestedTransaction transaction(connection_);
        for (const std::int32_t door : unfit) {
            remove.bind(1, door);
            remove.bind(2, HolidayNumber);
            remove.exec();
            // Resetting lets the same prepared statement run again with the next door's bindings.
            remove.reset();
        }
        transaction.commit();
        // The number of entries found unfit, one per joined row.
        DoorsAffected = static_cast<std::int32_t>(unfit.size());
        return kSuccess;
    });
}

Status ScheduleStore::GetDoorsOfEvent(DoorEventType type, std::int32_t EventNumber,
                                      std::vector<std::int32_t>& DoorNumbers) {
    // DISTINCT returns each door once even if it holds the same link twice; the list is cleared
    // only after the query is prepared, so a failed prepare leaves it as it was.
    return connection_.Run("GetDoorsOfEvent", [&](SQLite::Database& db) {
        SQLite::Statement query(
            db, "SELECT DISTINCT DoorNumber FROM DoorALM WHERE EventType = ? AND EventNumber = ?");
        query.bind(1, static_cast<int>(type));
        query.bind(2, EventNumber);
        DoorNumbers.clear();
        while (query.executeStep()) DoorNumbers.push_back(query.getColumn(0).getInt());
        return kSuccess;
    });
}

Status ScheduleStore::MarkDoorsOfEventModified(DoorEventType type, std::int32_t EventNumber) {
    std::vector<std::int32_t> doors;
    // The door list is read by its own Run first; the marking runs inside a second Run so that the
    // throws of MarkDoorsModified come back as a registered status.
    if (const Status status = GetDoorsOfEvent(type, EventNumber, doors); status != kSuccess)
        return status;
    return connection_.Run("MarkDoorsOfEventModified", [&](SQLite::Database&) {
        DoorStore(connection_).MarkDoorsModified(doors, true);
        return kSuccess;
    });
}

Status ScheduleStore::DeleteCalendarEvent(DoorEventType type, std::int32_t EventNumber) {
    std::vector<std::int32_t> doors;
    // The doors must be read before the links are deleted, since afterwards nothing ties them to
    // the event.
    if (const Status status = GetDoorsOfEvent(type, EventNumber, doors); status != kSuccess)
        return status;
    return connection_.Run("DeleteCalendarEvent", [&](SQLite::Database& db) {
        // Links and the event row go in one transaction, so the doors are marked modified only
        // when the event row is actually deleted.
        NestedTransaction transaction(connection_);
        SQLite::Statement links(db, "DELETE FROM DoorALM WHERE EventType = ? AND EventNumber = ?");
        links.bind(1, static_cast<int>(type));
        links.bind(2, EventNumber);
        links.exec();
        SQLite::Statement event(db, type == kHolidayEvent
                                        ? "DELETE FROM Holiday WHERE HolidayNum = ?"
                                        : "DELETE FROM AutoUnlocks WHERE AutoUnlockNum = ?");
        event.bind(1, EventNumber);
        // No event row: returning before commit leaves the transaction uncommitted, to be rolled
        // back on the way out together with the link deletion.
        if (event.exec() == 0) return errNotFound;
        DoorStore(connection_).MarkDoorsModified(doors, true);
        transaction.commit();
        return kSuccess;
    });
}

Status ScheduleStore::MarkEveryDoorModified() {
    std::vector<std::int32_t> doors;
    // Every door number is read first, then all are stamped modified and unprogrammed in one pass.
    if (const Status status = DoorStore(connection_).GetDoorNumbers(doors); status != kSuccess)
        return status;
    return connection_.Run("MarkEveryDoorModified", [&](SQLite::Database&) {
        DoorStore(connection_).MarkDoorsModified(doors, true);
        return kSuccess;
    });
}

std::int64_t ScheduleStore::CountOrphanDoorLinks() {
    std::int64_t orphans = 0;
    // Links whose door number has no Door row; 0 when the connection is closed or the query fails,
    // since Run's status is not returned.
    connection_.Run("CheckAlmanacConsistency", [&](SQLite::Database& db) {
        orphans = db.execAndGet(
                        "SELECT COUNT(*) FROM DoorALM WHERE DoorNumber NOT IN "
                        "(SELECT DoorNumber FROM Door)")
                      .getInt64();
        return kSuccess;
    });
    return orphans;
}

std::vector<HolidayGap> ScheduleStore::GetHolidayGaps() {
    std::vector<HolidayGap> gaps;
    // One entry per incomplete holiday, naming only the first empty field in the order name,
    // start, end, mode; complete holidays add nothing, the list is empty when closed, and partial
    // if the read fails midway.
    connection_.Run("CheckAlmanacConsistency", [&](SQLite::Database& db) {
        SQLite::Statement holidays(
            db, "SELECT HolidayName, HolidayStart, HolidayEnd, HolidayMode FROM Holiday");
        while (holidays.executeStep()) {
            if (TextOf(holidays.getColumn(0)).empty())
                gaps.push_back(HolidayGap::Name);
            else if (holidays.getColumn(1).isNull())
                gaps.push_back(HolidayGap::Start);
            else if (holidays.getColumn(2).isNull())
                gaps.push_back(HolidayGap::End);
            else if (holidays.getColumn(3).isNull())
                gaps.push_back(HolidayGap::Mode);
        }
        return kSuccess;
    });
    return gaps;
}

}  // namespace tessera
