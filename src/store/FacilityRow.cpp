/*
 * Moves the single Facility row to and from a clsFacility, and offers small reads and writes of
 * that row. ReadFacilitySettings adds any missing columns, reads the row with defaults for Null
 * columns, sets some fixed values and then saves everything back through SaveFacilitySettings, so
 * those values become stored. SaveFacilitySettings may first run the Tarnex conversion and choose
 * a programmer. It then writes the row in a transaction and marks Tarnex-type doors as modified
 * when the programming key changed. SetBackupDate and RenameFacility open a connection of their
 * own on the facility's working file; the other functions use the connection or database they are
 * given.
 */
#include "store/FacilityRow.h"

#include <SQLiteCpp/Statement.h>

#include <functional>

#include "base/Texts.h"
#include "catalog/DeviceTypes.h"
#include "store/DoorStore.h"
#include "store/NestedTransaction.h"
#include "store/RowValues.h"
#include "store/Schema.h"

namespace tessera {
namespace {

// Yields whenNull for a Null column and calls read only otherwise; for example, a Null CardMask
// gives kDefaultCardMask.
template <typename T>
T Or(const SQLite::Column& column, T (*read)(const SQLite::Column&), T whenNull) {
    return column.isNull() ? whenNull : read(column);
}

// Columns read through Or get defaults for Null, and the rest go straight through the readers.
// Today is taken once, so a Null ExpDateFixed becomes two days after today and a Null ActDateFixed
// becomes today itself.
void ReadRow(clsFacility& f, SQLite::Statement& row) {
    const OleDate today = f.GetClock().Today();
    f.FacilityName = TextOf(row.getColumn("FacilityName"));
    f.FaciltyNumber = IntOf(row.getColumn("FacilityNumber"));
    f.LastBackup = DateOf(row.getColumn("LastBackup"));
    f.CardMask = Or<std::string>(row.getColumn("CardMask"), TextOf, kDefaultCardMask);
    f.CardMaskAutoRepl = Or<std::string>(row.getColumn("AutoRepl"), TextOf, "0");
    f.AutoPinGenerationDigits = Or(row.getColumn("NoAutoDigits"), IntOf, 6);
    f.DayLightSavingsTimeEnabled = Or(row.getColumn("UseDST"), BoolOf, true);
    f.FirstPersonInEnabled = Or(row.getColumn("UseFPI"), BoolOf, true);
    f.UseExpirationDate = BoolOf(row.getColumn("UseExpDate"));
    f.UseActivationDate = BoolOf(row.getColumn("UseActDate"));
    f.UseFixedExpirationDate = BoolOf(row.getColumn("UseFixedDate"));
    f.UseFixedActDate = BoolOf(row.getColumn("UseFixedActDate"));
    f.ExpirationDateFixed = Or(row.getColumn("ExpDateFixed"), DateOf, AddDays(today, 2));
    f.ActivationDateFixed = Or(row.getColumn("ActDateFixed"), DateOf, today);
    f.ExpirationDateRelQty = Or(row.getColumn("ExpDateRelQty"), IntOf, 2);
    f.ActivationDateRelQty = Or(row.getColumn("ActDateRelQty"), IntOf, 2);
    f.ExpirationDateRelUnit = Or(row.getColumn("ExpDateRelUnit"), IntOf, std::int32_t{kUnitYears});
    f.ActivationDateRelUnit = Or(row.getColumn("ActDateRelUnit"), IntOf, std::int32_t{kUnitYears});
    f.UsePin = BoolOf(row.getColumn("UsePIN"));
    f.UseCard = BoolOf(row.getColumn("UseCard"));
    f.UseiButton = BoolOf(row.getColumn("UseiButton"));
    f.UsePalmgate = BoolOf(row.getColumn("UsePalmgate"));
    f.UseVantor = OptionalBoolOf(row.getColumn("UseVantor"));
    f.PGQMPassword = TextOf(row.getColumn("PGQMPassword"));
    f.VTRSiteCode = IntOf(row.getColumn("VTRSiteCode"));
    f.UseTarnex = BoolOf(row.getColumn("UseTarnex"));
    f.QuickStockCardLoadingEnabled = BoolOf(row.getColumn("EnableQuickCredLoading"));
    f.TarnexProgKey = TextOf(row.getColumn("TarnexProgKey"));
    f.TarnexProgKeyOld = TextOf(row.getColumn("TarnexProgKeyOld"));
    f.Use12BtnKpd = BoolOf(row.getColumn("Use12BtnKpd"));
    f.AuditsToSave = TextOf(row.getColumn("AuditsToSave"));
    f.UseQUIP = BoolOf(row.getColumn("UseQUIP"));
}

// ReadFacilitySettings runs this before reading, so a table with no row or with several rows is
// refused rather than read from its first row.
int CountRows(SQLite::Database& db) {
    SQLite::Statement count(db, "SELECT COUNT(*) FROM Facility");
    count.executeStep();
    return count.getColumn(0).getInt();
}

// Each statement runs even when an earlier one failed.
void RunIgnoringErrors(SQLite::Database& db, const char* sql, OleDate now) {
    try {
        SQLite::Statement statement(db, sql);
        // Only statements with a parameter get the current time bound; the deletes have none.
        if (statement.getBindParameterCount() > 0) statement.bind(1, now);
        statement.exec();
    } catch (const std::exception&) {
    }
}

// Changes the settings in memory only; they reach the database when SaveFacilitySettings writes
// the row afterwards. The order of the statements matters. Access rows are deleted while the
// type-4 credentials they are found through still exist. Type 2 doors are converted before the
// broader update, which would otherwise clear their CredentialSupport 4 first and leave the
// narrower update nothing to match.
void ConvertTarnexLocks(clsFacility& f, SQLite::Database& db) {
    const OleDate now = f.GetClock().Now();
    f.UseTarnex = false;
    f.UseiButton = true;
    f.TarnexProgKey = "0";
    RunIgnoringErrors(
        db,
        "DELETE FROM Access WHERE CredNumber IN (SELECT CredUID FROM Credential WHERE CredType = 4)",
        now);
    RunIgnoringErrors(
        db,
        "UPDATE Door SET CredentialSupport = 2, Type = 9, PropertyString = '1000 0 0', "
        "UserCapacity = 1000, LastModified = ? WHERE CredentialSupport = 4 AND Type = 2",
        now);
    RunIgnoringErrors(
        db, "UPDATE Door SET CredentialSupport = 2, LastModified = ? WHERE CredentialSupport = 4",
        now);
    RunIgnoringErrors(db, "DELETE FROM Credential WHERE CredType = 4", now);
}

// Asks whether a QUIP programmer is used and, when the door names allow it, sets it up.
void ChooseProgrammer(clsFacility& f, clsDBConnection& connection, Ui& ui) {
    // The door names are checked, and their messages shown, only after a Yes. A No, or names that
    // fail, leave the QUIP flag off and ExportSetting at 1.
    const bool quip = ui.MsgBox(Text(0, "Are you using a QUIP Programmer?"), Buttons::YesNo,
                                Icon::Question, "") == Answer::Yes &&
                      QuipDoorNamesAllowed(connection, ui);
    f.ExportSetting = quip ? 3 : 1;
    f.UseQUIP = quip;
}

// These columns refuse "": an empty value is stored as Null, which reads back as "".
void BindText(SQLite::Statement& s, const char* name, const std::string& value) {
    if (value.empty()) {
        s.bind(name);
    } else {
        s.bind(name, value);
    }
}

// An empty optional is stored as Null; a value goes through StoredBool like the other flags.
void BindOptionalBool(SQLite::Statement& s, const char* name, const std::optional<bool>& value) {
    if (value) {
        s.bind(name, StoredBool(*value));
    } else {
        s.bind(name);
    }
}

// The UPDATE has no WHERE clause and writes every row, which is a single row because
// ReadFacilitySettings refuses any other count. Expressions in a SET clause see the values stored
// before the update, so the CASE compares against the old key. With stored key A and new key B, A
// moves into TarnexProgKeyOld; writing A again leaves TarnexProgKeyOld alone. IS NOT lets a Null
// key compare like any other value.
void WriteRow(const clsFacility& f, SQLite::Database& db) {
    SQLite::Statement update(
        db,
        "UPDATE Facility SET LastBackup = :LastBackup, CardMask = :CardMask, AutoRepl = :AutoRepl, "
        "NoAutoDigits = :NoAutoDigits, UseDST = :UseDST, UseFPI = :UseFPI, UseExpDate = :UseExpDate, "
        "UseActDate = :UseActDate, UseFixedDate = :UseFixedDate, UseFixedActDate = :UseFixedActDate, "
        "ExpDateFixed = :ExpDateFixed, ActDateFixed = :ActDateFixed, "
        "ExpDateRelQty = coalesce(:ExpDateRelQty, ExpDateRelQty), "
        "ActDateRelQty = coalesce(:ActDateRelQty, ActDateRelQty), "
        "ExpDateRelUnit = coalesce(:ExpDateRelUnit, ExpDateRelUnit), "
        "ActDateRelUnit = coalesce(:ActDateRelUnit, ActDateRelUnit), "
        "UsePIN = :UsePIN, UseCard = :UseCard, UseiButton = :UseiButton, UsePalmgate = :UsePalmgate, "
        "UseTarnex = :UseTarnex, UseVantor = :UseVantor, Use12BtnKpd = :Use12BtnKpd, "
        "PGQMPassword = :PGQMPassword, VTRSiteCode = :VTRSiteCode, "
        "TarnexProgKeyOld = CASE WHEN TarnexProgKey IS NOT :TarnexProgKey THEN TarnexProgKey ELSE TarnexProgKeyOld END, "
        "TarnexProgKey = :TarnexProgKey, EnableQuickCredLoading = :EnableQuickCredLoading, "
        "AuditsToSave = :AuditsToSave, UseQUIP = :UseQUIP, DisableLockNLeave = :DisableLockNLeave");
    update.bind(":LastBackup", f.LastBackup);
    BindText(update, ":CardMask", f.CardMask);
    BindText(update, ":AutoRepl", f.CardMaskAutoRepl);
    update.bind(":NoAutoDigits", f.AutoPinGenerationDigits);
    update.bind(":UseDST", StoredBool(f.DayLightSavingsTimeEnabled));
    update.bind(":UseFPI", StoredBool(f.FirstPersonInEnabled));
    update.bind(":UseExpDate", StoredBool(f.UseExpirationDate));
    update.bind(":UseActDate", StoredBool(f.UseActivationDate));
    update.bind(":UseFixedDate", StoredBool(f.UseFixedExpirationDate));
    update.bind(":UseFixedActDate", StoredBool(f.UseFixedActDate));
    update.bind(":ExpDateFixed", f.ExpirationDateFixed);
    update.bind(":ActDateFixed", f.ActivationDateFixed);
    // Negative quantities and units leave the stored value alone.
    const std::pair<const char*, std::int32_t> relative[] = {
        {":ExpDateRelQty", f.ExpirationDateRelQty},
        {":ActDateRelQty", f.ActivationDateRelQty},
        {":ExpDateRelUnit", f.ExpirationDateRelUnit},
        {":ActDateRelUnit", f.ActivationDateRelUnit}};
    for (const auto& [name, value] : relative) {
        // For example, an ExpirationDateRelQty of -1 binds Null, and coalesce(NULL, ExpDateRelQty)
        // writes the column's own value back.
        if (value >= 0)
            update.bind(name, value);
        else
            update.bind(name);
    }
    update.bind(":UsePIN", StoredBool(f.UsePin));
    update.bind(":UseCard", StoredBool(f.UseCard));
    update.bind(":UseiButton", StoredBool(f.UseiButton));
    update.bind(":UsePalmgate", StoredBool(f.UsePalmgate));
    update.bind(":UseTarnex", StoredBool(f.UseTarnex));
    BindOptionalBool(update, ":UseVantor", f.UseVantor);
    update.bind(":Use12BtnKpd", StoredBool(f.Use12BtnKpd));
    BindText(update, ":PGQMPassword", f.PGQMPassword);
    update.bind(":VTRSiteCode", f.VTRSiteCode);
    BindText(update, ":TarnexProgKey", f.TarnexProgKey);
    update.bind(":EnableQuickCredLoading", StoredBool(f.QuickStockCardLoadingEnabled));
    BindText(update, ":AuditsToSave", f.AuditsToSave);
    update.bind(":UseQUIP", StoredBool(f.UseQUIP));
    update.bind(":DisableLockNLeave", StoredBool(f.DisableLNL));
    update.exec();
}

// Must run before WriteRow, since afterwards the stored key equals the new one. Returns false when
// the table has no row.
bool TarnexKeyChanges(const clsFacility& f, SQLite::Database& db) {
    SQLite::Statement stored(db, "SELECT TarnexProgKey FROM Facility");
    return stored.executeStep() && TextOf(stored.getColumn(0)) != f.TarnexProgKey;
}

// Runs an update of the Facility row on a connection of its own.
Status UpdateStoredFacility(const clsFacility& facility, const char* operation, const char* sql,
                            const std::function<void(SQLite::Statement&)>& bind) {
    // A fresh connection on the facility's working file. When it cannot be opened, its status is
    // returned and nothing runs.
    clsDBConnection connection(facility);
    if (const Status opened = connection.OpenConnection(facility.WorkingFacilityNameAndPath());
        opened != kSuccess) {
        return opened;
    }
    return connection.Run(operation, [&](SQLite::Database& db) {
        SQLite::Statement update(db, sql);
        bind(update);
        update.exec();
        return kSuccess;
    });
}

}  // namespace

bool ReadFacilitySettings(clsFacility& facility, clsDBConnection& connection, Ui& ui) {
    bool oneRow = false;
    const Status status = connection.Run("ReadFacilitySettings", [&](SQLite::Database& db) {
        // Columns are added first so that SELECT * carries every column ReadRow asks for.
        AddMissingFacilityColumns(db);
        if (CountRows(db) != 1) return kSuccess;
        oneRow = true;
        SQLite::Statement row(db, "SELECT * FROM Facility");
        row.executeStep();
        ReadRow(facility, row);
        return kSuccess;
    });
    // A failed Run and a row count other than one end the same way: a message, a closed connection
    // and false.
    if (status != kSuccess || !oneRow) {
        ui.Message(Text(0, "An error occured while getting information from facility table"),
                   Text(0, "Closing Facility"), Icon::Critical);
        connection.CloseConnection();
        return false;
    }
    // These values are fixed here whatever the row held. The save below writes them back into the
    // row, together with the defaults given to Null columns, and the result is true only when that
    // save succeeds.
    if (facility.AuditsToSave.empty()) facility.AuditsToSave = kDefaultAuditsToSave;
    facility.DisableLNL = true;
    facility.TimeZoneQty = 8;
    facility.AutoUnlockQty = 8;
    return SaveFacilitySettings(facility, connection, ui) == kSuccess;
}

Status SaveFacilitySettings(clsFacility& facility, clsDBConnection& connection, Ui& ui) {
    // The question is asked only while the connection is open and Tarnex is in use. The conversion
    // and the programmer choice run before, and outside, the transaction below.
    if (connection.IsOpen() && facility.UseTarnex &&
        ui.MsgBox(
            Text(
                0,
                "Would you like to Convert Tarnex locks to Corvane Electronic Programmable Deadbolt locks?"),
            Buttons::YesNo, Icon::Question,
            Text(0, "Corvane Electronic Programmable Deadbolt Conversion")) == Answer::Yes) {
        ConvertTarnexLocks(facility, connection.Database());
        ChooseProgrammer(facility, connection, ui);
    }
    return connection.Run("SaveFacilitySettings", [&](SQLite::Database& db) {
        NestedTransaction transaction(connection);
        const bool keyChanged = TarnexKeyChanges(facility, db);
        WriteRow(facility, db);
        // Doors of kTarnexLock type get LastModified set to now. ReadDevice then reports them as
        // not programmed unless their programming stamp is later still.
        if (keyChanged) {
            SQLite::Statement mark(db, "UPDATE Door SET LastModified = ? WHERE Type = ?");
            mark.bind(1, facility.GetClock().Now());
            mark.bind(2, static_cast<int>(kTarnexLock));
            mark.exec();
        }
        transaction.commit();
        return kSuccess;
    });
}

bool QuipDoorNamesAllowed(clsDBConnection& connection, Ui& ui) {
    // Both lists are fetched, and each non-empty one is shown on its own before the summary, so
    // the person sees every reason at once.
    const std::string duplicates = DoorStore(connection).GetDoorDupNames();
    const std::string invalid = DoorStore(connection).GetInvalidDoorNames();
    if (!duplicates.empty())
        ui.Message(duplicates, Text(0, "Duplicate Door Names"), Icon::Exclamation);
    if (!invalid.empty()) ui.Message(invalid, Text(0, "Invalid Door Names"), Icon::Exclamation);
    if (duplicates.empty() && invalid.empty()) return true;
    ui.Message(Text(0, "A QUIP Programmer can not be used at this time.") + "\r\n" +
                   Text(0, "Please change Duplicate and/or Invalid Door Names."),
               "", Icon::Exclamation);
    return false;
}

Status SetBackupDate(clsFacility& facility, OleDate BackupDate) {
    const Status status =
        UpdateStoredFacility(facility, "SetBackupDate", "UPDATE Facility SET LastBackup = ?",
                             [&](SQLite::Statement& s) { s.bind(1, BackupDate); });
    // The in-memory date changes only when the stored one did.
    if (status == kSuccess) facility.LastBackup = BackupDate;
    return status;
}

Status RenameFacility(const clsFacility& facility, const std::string& NewName) {
    // Only the stored name changes; the facility object is const and keeps its old name.
    return UpdateStoredFacility(facility, "RenameFacility", "UPDATE Facility SET FacilityName = ?",
                                [&](SQLite::Statement& s) { s.bind(1, NewName); });
}

Status SaveAuditsToSave(clsDBConnection& connection, const std::string& mask) {
    // The mask is bound as given, so an empty mask is stored as an empty string rather than Null.
    // There is no transaction, and every row is updated.
    return connection.Run("SaveAuditMask", [&](SQLite::Database& db) {
        SQLite::Statement update(db, "UPDATE Facility SET AuditsToSave = ?");
        update.bind(1, mask);
        update.exec();
        return kSuccess;
    });
}

std::optional<FacilityIdentity> ReadFacilityIdentity(SQLite::Database& db) {
    // Returns nullopt for no row or for several, so the name and number are never picked from
    // among rows.
    if (db.execAndGet("SELECT COUNT(*) FROM Facility").getInt() != 1) return std::nullopt;
    SQLite::Statement row(db, "SELECT FacilityName, FacilityNumber FROM Facility");
    row.executeStep();
    return FacilityIdentity{TextOf(row.getColumn(0)), IntOf(row.getColumn(1))};
}

bool RenameFacilityRow(SQLite::Database& db, const std::string& name) {
    // The WHERE clause leaves a row that already holds the name untouched, so exec reports 0
    // changes and the function returns false.
    SQLite::Statement rename(db, "UPDATE Facility SET FacilityName = ? WHERE FacilityName <> ?");
    rename.bind(1, name);
    rename.bind(2, name);
    return rename.exec() > 0;
}

// Every door gets LastModified set to now and Programmed set to 0, so each must be programmed
// again. Both updates run on the given database without a transaction of their own.
void RenumberFacilityRow(SQLite::Database& db, std::int32_t number, OleDate now) {
    SQLite::Statement facility(db, "UPDATE Facility SET FacilityNumber = ?");
    facility.bind(1, number);
    facility.exec();
    SQLite::Statement doors(db, "UPDATE Door SET LastModified = ?, Programmed = 0");
    doors.bind(1, now);
    doors.exec();
}

FacilityCounts CountFacilityContents(clsDBConnection& connection) {
    FacilityCounts counts;
    // Run's status is not checked, so a field keeps zero when its query does not run. Time zones
    // named 'Undefined' are left out of their count.
    connection.Run("FacilityInfo", [&](SQLite::Database& db) {
        const auto count = [&](const char* sql) { return db.execAndGet(sql).getInt64(); };
        counts.users = count("SELECT COUNT(*) FROM tblUser");
        counts.doors = count("SELECT COUNT(*) FROM Door");
        counts.timeZones =
            count("SELECT COUNT(*) FROM TimeZones WHERE TimeZoneName <> 'Undefined'");
        counts.holidays = count("SELECT COUNT(*) FROM Holiday");
        counts.autoUnlocks = count("SELECT COUNT(*) FROM AutoUnlocks");
        return kSuccess;
    });
    return counts;
}

}  // namespace tessera
