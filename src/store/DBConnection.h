#pragma once
// clsDBConnection: the one way the program reads and writes the open facility database.
// Operations return kSuccess (-1), errNotOpen, errNotFound, a validation code, or an engine
// error (EngineError) whose description is registered in the error collection. Values are
// always bound as parameters.

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Errors.h"
#include "base/Facility.h"
#include "platform/Ui.h"
#include "store/AccessRightRecord.h"
#include "store/CredentialRecords.h"
#include "store/Records.h"
#include "store/ScheduleRecords.h"

namespace tessera {

class clsDBConnection {
public:
    // The facility object gives the clock for "now" and the log.
    explicit clsDBConnection(const clsFacility& facility);
    ~clsDBConnection();

    // --- connection
    bool IsOpen() const { return db_ != nullptr; }
    const std::string& DBName() const { return dbName_; }
    Status OpenConnection(const std::filesystem::path& file);
    void CloseConnection();

    // --- people
    Status GetPerson(std::int32_t ID, PersonRecord& person);
    // Inserts (UserNumber 0, which then receives the new number) or updates. Returns
    // errUserNameChanged, also a success, when the stored name was different.
    Status SavePerson(PersonRecord& person);
    Status DeletePerson(std::int32_t ID);
    Status GetGroupNames(std::vector<std::string>& names);
    // SortOrder 2: by name then group; anything else: by group then name.
    Status GetPeopleList(std::vector<PeopleListRow>& rows, int SortOrder);
    // Criteria is matched as text anywhere in the field; FieldName must be a tblUser column.
    Status FindPeopleByField(std::vector<PeopleListRow>& rows, const std::string& FieldName,
                             const std::string& Criteria);

    // --- doors
    // Type 0 for every door; Programmed is recomputed and written back.
    Status GetAllDevices(std::vector<DeviceRecord>& devices, std::int32_t GetDeviceType = 0);
    Status GetDevice(std::int32_t ID, DeviceRecord& device);
    Status SaveDevice(DeviceRecord& device);
    // The door with its rights, calendar links and audits: all or nothing.
    Status DeleteDevice(std::int32_t ID);

    void SetDoorsLastModifiedDate(const std::vector<std::int32_t>& DoorNumbers);
    void SetDoorLastModifiedDate(std::int32_t DoorNumber);
    void SetDoorsLastExportedDate(const std::vector<std::int32_t>& DoorNumbers, OleDate ExportDate);
    void SetDoorsLastProgrammedDate(const std::vector<std::int32_t>& DoorNumbers,
                                    OleDate ProgramDate);
    void SetDoorLastProgrammedDate(std::int32_t DoorNumber, OleDate ProgramDate);
    // kSuccess when the door exists, else 0 with the date untouched.
    Status GetDoorLastProgrammedDate(std::int32_t DoorNumber, OleDate& ProgramDate);
    Status GetDoorLastModifiedDate(std::int32_t DoorNumber, OleDate& ModifyDate);
    Status GetDoorLastExportDate(std::int32_t DoorNumber, OleDate& ExportDate);

    Status GetQtyPalmgateIIDevices(std::int32_t& Qty) { return CountDoorsOfType(3, Qty); }
    Status GetQtyPalmgateQMDevices(std::int32_t& Qty) { return CountDoorsOfType(4, Qty); }
    // Doors changed since their last programming, mechanical locks excluded.
    Status GetDeviceToProgQty(std::int32_t& QtyDevicesToProgram);
    // Access rows per door number (0 for a door without rows).
    Status GetAccessRightCountByDoor(std::map<std::int32_t, std::int32_t>& AccessCount,
                                     std::int32_t& DoorCount);
    // The number of Access rows of the door, or errNotOpen / an engine error.
    std::int32_t GetDoorAccessRightCount(std::int32_t doorID);
    Status IsDoorFull(std::int32_t DoorNumber, bool& Full);
    Status GetDoorNumbers(std::vector<std::int32_t>& DoorNumbers);
    Status GetDoorUIDsByType(std::int32_t Type, std::vector<std::int32_t>& DoorNumbers);
    // Names, each followed by CR LF; "" when none.
    std::string GetDoorDupNames();
    std::string GetInvalidDoorNames();

    // --- credentials
    // Inserts or updates, taking over a stock row of the same value (which keeps its CredUID),
    // and writes a history row; a failed history write undoes the save.
    Status SaveCredential(CredentialRecord& credential);
    // A new credential (ID 0) whose value no stock row holds, inserted with its history row
    // without a savepoint of its own: for a caller whose savepoint undoes both when this throws
    // an engine error.
    void InsertNewCredential(CredentialRecord& credential);
    // Removes the credential's rights (marking their doors modified), then returns it to stock
    // or deletes it as lost or trashed, with a history row: all or nothing. 0 when the
    // credential is unknown.
    Status DeleteCredential(std::int32_t ID, std::int32_t DeletionType);
    // The credential with its owner; errNotFound for an unknown or stock credential.
    Status GetCredential(std::int32_t ID, CredentialRecord& credential);
    Status GetPersonsCredentials(std::int32_t OwnerUserNumber,
                                 std::vector<CredentialRecord>& credentials);
    // Owned credentials with their owners; CredType 0 and an empty group do not filter.
    Status GetCredentials(std::vector<CredentialRecord>& credentials,
                          const std::string& GroupFilter = "", std::int32_t CredType = 0);
    // Every CredUID, stock included, holding the value (or, searchByPin, the PIN).
    Status FindCredentialByValue(const std::string& value, std::vector<std::int32_t>& CredUIDs,
                                 bool& found, bool searchByPin);
    // Other people's credentials with the same value or, handNumber, hand templates with the
    // same hand reader user number (CredPlusPin).
    Status GetDuplicateCredentials(const CredentialRecord& credential,
                                   std::vector<DuplicateCredentialRow>& rows, bool handNumber,
                                   std::int32_t OwnerUserNumber);
    // The owner name of the credential's first history row; " " when closed or none.
    std::string GetEHUserNameByCredUID(std::int32_t Cred_UID);
    // The credential's last history row written at or before the moment; nullopt when none.
    std::optional<CredentialHistoryRecord> GetCredentialHistoryAt(std::int32_t Cred_UID,
                                                                  OleDate when);
    Status GetTarnexCredentialHistory(std::vector<TarnexHistoryRow>& rows);
    Status GetPalmgateCredentialHistory(std::vector<CredentialHistoryRecord>& rows);
    // History rows of the credential types whose bits are set (all rows for mask 0), ordered by
    // value then date.
    Status BuildCredentialHistories(std::vector<CredentialHistoryRecord>& rows,
                                    std::int32_t CredTypeMask);

    Status GetAllCredQty(std::int32_t& TotalQtyAllCreds);
    Status GetQtyPINs(std::int32_t& Qty) { return CountCredentials(1, false, Qty); }
    Status GetQtyiButtons(std::int32_t& Qty) { return CountCredentials(2, false, Qty); }
    Status GetQtyTarnexKeys(std::int32_t& Qty) { return CountCredentials(4, false, Qty); }
    Status GetQtyCards(std::int32_t& Qty) { return CountCredentials(8, false, Qty); }
    Status GetQtyZELPalmgates(std::int32_t& Qty) { return CountCredentials(32, false, Qty); }
    Status GetQtyStockiButtons(std::int32_t& Qty) { return CountCredentials(2, true, Qty); }
    Status GetQtyStockTarnexKeys(std::int32_t& Qty) { return CountCredentials(4, true, Qty); }
    Status GetQtyStockCards(std::int32_t& Qty) { return CountCredentials(8, true, Qty); }

    // --- access rights
    // Fills the right named by its CredID and doorID; errNotFound when there is none.
    Status GetAccessRight(clsAccessRight& MyAccessRight);
    // Updates the TZInfo of an existing right; a new right on a full door is refused with
    // errCapacityExceeded.
    Status SaveAccessRight(const clsAccessRight& MyAccessRight);
    // errLastTarnexRight when this was the last right of a Tarnex door (DoorType 2).
    Status DeleteAccessRight(const clsAccessRight& MyAccessRight);
    // By door name; an empty group does not filter.
    Status GetRightsByCredential(std::vector<clsAccessRight>& rights, std::int32_t CredentialUID,
                                 const std::string& GroupFilter = "");
    Status GetRightsByDoor(std::vector<clsAccessRight>& rights, std::int32_t DoorUID,
                           const std::string& UserGroup = "");
    // Each target's rights are replaced by the source's, as far as the target accepts them;
    // every step is logged. All or nothing. The source door itself is never a target.
    Status CopyRightsByDoor(std::int32_t SourceDoor, const std::vector<std::int32_t>& TargetDoors);
    // Each target credential's rights (mechanical doors aside) are replaced by the source's.
    Status CopyRightsByCredential(std::int32_t SourceCredential,
                                  const std::vector<std::int32_t>& TargetCredentials);

    // --- exported user lists of the door files
    Status SaveExportedUserEntry(const std::string& DoorFileName, OleDate DateStamp,
                                 const std::string& UserString);
    // kSuccess with the newest list stamped in the same minute, else 0.
    Status FindExportedUserEntry(const std::string& DoorFileName, OleDate DateStamp,
                                 std::string& UserString);
    // Removes the door file's lists stamped at least one second before DateStamp.
    Status DeleteExportedUserEntriesOlder(const std::string& DoorFileName, OleDate DateStamp);
    // Removes the door file's lists stamped in DateStamp's minute.
    Status DeleteExportedUserEntriesOfMinute(const std::string& DoorFileName, OleDate DateStamp);

    // --- time zones
    Status GetTimeZone(std::int32_t inNumber, TimeZoneRecord& timeZone);
    // Builds TZWeekdays and TZProgString. Returns 0 with nothing written for time zone 1, a
    // refused name, a mask without a day, or a time zone row that does not exist.
    Status SaveTimeZone(std::int32_t Number, const std::string& Name, OleDate StartTime,
                        OleDate EndTime, const std::string& DOWMask);

    // Resets the time zone to "Undefined" and takes it out of every access right.
    Status ClearTimeZone(std::int32_t Number);

    // --- holidays and auto-unlocks
    Status GetHolidayByNumber(std::int32_t Number, HolidayRecord& holiday);
    Status GetHolidayByName(const std::string& Name, HolidayRecord& holiday);
    // Updates the holiday of that number, or adds one and gives it its new number.
    Status SaveHoliday(HolidayRecord& holiday);
    // Every holiday by name, or (DoorNumber not 0) those linked to the door.
    Status GetHolidays(std::vector<HolidayRecord>& holidays, std::int32_t DoorNumber = 0);
    Status GetAutoUnlockByNumber(std::int32_t Number, AutoUnlockRecord& autoUnlock);
    Status GetAutoUnlockByName(const std::string& Name, AutoUnlockRecord& autoUnlock);
    Status SaveAutoUnlock(AutoUnlockRecord& autoUnlock);
    Status GetAutoUnlocks(std::vector<AutoUnlockRecord>& autoUnlocks, std::int32_t DoorNumber = 0);
    // The other auto-unlocks sharing a weekday and a moment (end points included) with this one;
    // errAutoUnlockNotFound when it does not exist. An engine error is also shown through ui.
    Status GetOverlappingAutoUnlocks(std::int32_t AutoUnlockNumber,
                                     std::vector<std::int32_t>& Numbers, Ui& ui);

    // --- door calendar links (DoorALM)
    Status AddHolidayToDoor(std::int32_t DoorNumber, std::int32_t HolidayNumber,
                            const std::string& HolidayName);
    // errDoorCalendarLink when the link already exists.
    Status AddAutoUnlockToDoor(std::int32_t DoorNumber, std::int32_t AutoUnlockNumber,
                               const std::string& AutoUnlockName);
    Status RemoveHolidayFromDoor(std::int32_t DoorNumber, std::int32_t HolidayNumber);
    // errDoorCalendarLink when there is no such link.
    Status RemoveAutoUnlockFromDoor(std::int32_t DoorNumber, std::int32_t AutoUnlockNumber);
    Status DeleteAllHolidaysFromDoor(std::int32_t DoorNumber, std::int32_t& RecordsAffected);
    Status DeleteAllAutoUnlocksFromDoor(std::int32_t DoorNumber, std::int32_t& RecordsAffected);
    Status GetDoorsOfEvent(DoorEventType type, std::int32_t EventNumber,
                           std::vector<std::int32_t>& DoorNumbers);
    // LastModified = now and Programmed = False on the doors linked to the event.
    Status MarkDoorsOfEventModified(DoorEventType type, std::int32_t EventNumber);
    // Deletes the holiday or auto-unlock with its links; its doors are marked modified.
    Status DeleteCalendarEvent(DoorEventType type, std::int32_t EventNumber);
    // After a time zone changed: any door may use it.
    Status MarkEveryDoorModified();
    // Unlinks the holiday from the doors whose type does not take its mode.
    Status VerifyHolidayDoorAssignments(std::int32_t HolidayNumber, std::int32_t& DoorsAffected);

    // --- Tarnex door identifiers (on a connection to the master facility file)
    // The door's GlobalID, allocated on first request.
    Status GetNewTarnexID(std::int32_t DBID, std::int32_t doorID, std::int32_t& uid);
    // errTarnexIdNotFound when the door or identifier has no row.
    Status GetTarnexGUIDByDoorID(std::int32_t FacilityNumber, std::int32_t doorID,
                                 std::int32_t& TarnexGUID);
    Status GetTarnexDoorIDByGUID(std::int32_t TarnexGUID, std::int32_t& doorID);
    Status GetDatabaseIDByGUID(std::int32_t TarnexGUID, std::int32_t& DatabaseID);

    // For the other record families of the data store.
    SQLite::Database& Database() { return *db_; }
    // A statement prepared once and kept while the connection is open; it comes back reset
    // with its bindings cleared. For statements run to their end (or reset) before the next
    // use, never for a loop that calls itself.
    SQLite::Statement& Prepared(std::string_view sql);
    const clsFacility& Facility() const { return facility_; }

    // Runs body(db) when open: engine errors are registered and returned as a status, and an
    // open transaction is rolled back by its owner on the way out.
    template <typename Body>
    Status Run(const char* operation, Body body, bool logErrors = false) {
        if (!IsOpen()) return errNotOpen;
        try {
            return body(*db_);
        } catch (const std::exception& error) {
            return Failed(operation, error, logErrors);
        }
    }

private:
    // Removes the door file's saved user lists whose stamp stampGoes() picks, as one change.
    Status DeleteExportedUserEntriesWhere(const char* operation, const std::string& DoorFileName,
                                          const std::function<bool(OleDate)>& stampGoes);
    Status Failed(const char* operation, const std::exception& error, bool logErrors);
    Status CountDoorsOfType(std::int32_t type, std::int32_t& qty);
    Status ReadDoorDate(std::int32_t DoorNumber, const char* column, OleDate& date);
    void SetDoorsDate(const std::vector<std::int32_t>& DoorNumbers, const char* column,
                      OleDate date);
    Status UpdatePerson(const PersonRecord& person);
    void MarkDoorsOfPersonModified(std::int32_t UserNumber, bool activationChanged,
                                   bool expirationChanged);
    // LastModified = now (and Programmed = False when asked) on each door; throws on errors.
    void MarkDoorsModified(const std::vector<std::int32_t>& doors, bool notProgrammed);
    // The doors where the credential has rights; throws on errors.
    void MarkDoorsOfCredentialModified(std::int32_t CredUID);
    Status CountCredentials(std::int32_t CredType, bool stockOnly, std::int32_t& qty);
    // Sets the new row's ID; throws on engine errors.
    void InsertCredentialRow(CredentialRecord& credential);
    // Throws on engine errors, so that the caller's transaction is rolled back.
    void AddCredentialHistory(const CredentialRecord& credential);
    Status ReadRights(std::vector<clsAccessRight>& rights, const char* operation,
                      const char* keyColumn, std::int32_t key, const std::string& group,
                      const char* order);
    Status AddDoorLink(DoorEventType type, std::int32_t DoorNumber, std::int32_t EventNumber,
                       const std::string& EventName, bool refuseDuplicate);
    Status RemoveDoorLink(DoorEventType type, std::int32_t DoorNumber, std::int32_t EventNumber,
                          bool refuseMissing);
    Status RemoveDoorLinksOfType(DoorEventType type, std::int32_t DoorNumber,
                                 std::int32_t& RecordsAffected);
    Status ReadTarnexIdRow(std::int32_t TarnexGUID, const char* column, std::int32_t& value);

    friend class KnownOwner;

    const clsFacility& facility_;
    // The person whose name history rows take without reading it (KnownOwner); 0 for none.
    std::int32_t knownOwner_ = 0;
    std::string knownOwnerName_;
    std::unique_ptr<SQLite::Database> db_;
    std::string dbName_;
    // Declared after db_, so the statements go before the database they belong to.
    struct SqlHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view sql) const {
            return std::hash<std::string_view>()(sql);
        }
    };
    std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>, SqlHash, std::equal_to<>>
        prepared_;
    // The statements last found by the address of their text, so that the callers' constant
    // texts are found without hashing them; a slot counts only when its text is the same.
    struct AddressSlot {
        const char* address = nullptr;
        const std::string* sql = nullptr;  // the key in prepared_
        SQLite::Statement* statement = nullptr;
    };
    std::array<AddressSlot, 64> byAddress_{};
};

// While it lives, the credential history rows of the person take this name instead of reading
// it back: for a caller that has just written the person and saves their credentials next,
// before anything else may change or roll back the person.
class KnownOwner {
public:
    KnownOwner(clsDBConnection& connection, std::int32_t UserNumber, std::string displayName)
        : connection_(connection) {
        connection.knownOwner_ = UserNumber;
        connection.knownOwnerName_ = std::move(displayName);
    }
    ~KnownOwner() { connection_.knownOwner_ = 0; }
    KnownOwner(const KnownOwner&) = delete;
    KnownOwner& operator=(const KnownOwner&) = delete;

private:
    clsDBConnection& connection_;
};

}  // namespace tessera
