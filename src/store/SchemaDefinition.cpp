/*
 * Describes every table of a Facility file and of the master facility file as TableDef data, then
 * turns that data into SQLite DDL. Small helpers such as Col, Text, EmptyText, Boolean and Plain
 * fill in ColumnDef fields, and the table builders list columns, defaults and cascading parents.
 * ColumnSql combines DeclaredType, which produces Jet-style type names that ProviderTypeOf in
 * Schema.cpp reads back, with a DEFAULT clause and the CHECK constraints from CheckSql.
 * CreateTableSql adds the foreign keys. Some defaults are computed from CreationValues when the
 * table is created, so they stay fixed in each file's schema.
 */
#include "store/SchemaDefinition.h"

#include <iomanip>
#include <sstream>

#include "platform/OleDate.h"

namespace tessera {
namespace {

// Used as the length limit for Text columns declared without a size; the schema dump reports the
// same 255 for them.
constexpr int kEngineDefaultTextLength = 255;

// Doubles each single quote to make an SQL literal, so O'Brien becomes 'O''Brien'.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c;
        if (c == '\'') quoted += '\'';
    }
    return quoted + "'";
}

// Seventeen significant digits are enough for a double to read back unchanged, so a computed date
// default keeps its exact value.
std::string Number(double value) {
    std::ostringstream text;
    text << std::setprecision(17) << value;
    return text.str();
}

// Boolean columns hold -1 for true and 0 for false, the only two values their CHECK allows.
const std::string kTrue = "-1";
const std::string kFalse = "0";
const std::string kEmpty = "''";
// A DateTime default of 0, which is the OLE date 1899-12-30 at midnight.
const std::string kNever = "0";

// By default a column has no size, refuses '' (if its type gets a CHECK) and has no DEFAULT
// clause.
ColumnDef Col(const char* name, JetType type, int size = 0, bool emptyAllowed = false,
              std::string defaultSql = {}) {
    return {name, type, size, emptyAllowed, std::move(defaultSql)};
}
ColumnDef Text(const char* name, int size) { return Col(name, JetType::Text, size); }
ColumnDef EmptyText(const char* name, int size) {
    return Col(name, JetType::Text, size, true, kEmpty);
}
// Booleans take no size, and every Boolean built here is given a default.
ColumnDef Boolean(const char* name, const std::string& value) {
    return Col(name, JetType::Boolean, 0, false, value);
}
ColumnDef Plain(const char* name, JetType type, std::string defaultSql = {}) {
    return Col(name, type, 0, false, std::move(defaultSql));
}

// ExpDateFixed defaults to six months after the creation date, and ActDateFixed and FacilityNumber
// default to the values given at creation. The strings that SeedFacilityRow does not bind come
// from these defaults.
TableDef FacilityTable(const CreationValues& v) {
    // Sixteen characters stored in columns that allow 17.
    const std::string sixteenZeros = Quote(std::string(16, '0'));
    return {
        "Facility",
        {Plain("FacilityNumber", JetType::Long, std::to_string(v.facilityNumber)),
         Col("FacilityName", JetType::Text, 0, false, kEmpty),
         Plain("LastBackup", JetType::DateTime),
         Col("CardMask", JetType::Text, 38, false, Quote("1111111111111111000000000000000000000")),
         Col("AutoRepl", JetType::Text, 3, false, kEmpty), Boolean("UseDST", kTrue),
         Boolean("UseFPI", kTrue), Boolean("UseFixedDate", kFalse), Boolean("UseExpDate", kFalse),
         Plain("ExpDateRelQty", JetType::Byte, "0"), Plain("ExpDateRelUnit", JetType::Byte, "0"),
         Plain("ExpDateFixed", JetType::DateTime, Number(AddMonths(v.createdDate, 6))),
         Boolean("UseFixedActDate", kFalse), Boolean("UseActDate", kFalse),
         Plain("ActDateRelQty", JetType::Byte, "0"), Plain("ActDateRelUnit", JetType::Byte, "0"),
         Plain("ActDateFixed", JetType::DateTime, Number(v.createdDate)),
         Plain("NoAutoDigits", JetType::Byte, "6"), Boolean("UsePIN", kTrue),
         Boolean("UseCard", kTrue), Boolean("UseiButton", kTrue), Boolean("UsePalmgate", kFalse),
         Boolean("UseTarnex", kFalse), Boolean("UseVantor", kFalse),
         Col("TarnexProgKey", JetType::Text, 17, false, sixteenZeros),
         Col("TarnexProgKeyOld", JetType::Text, 17, false, sixteenZeros),
         Boolean("EnableQuickCredLoading", kTrue), Plain("TarnexComPort", JetType::Integer, "1"),
         Col("AuditsToSave", JetType::Text, 100, false,
             Quote("01010001011001100000000010000001000000000010001000000000")),
         // The controller's factory password.
         Col("PGQMPassword", JetType::Text, 16, false, Quote("0")),
         Plain("VTRSiteCode", JetType::Long, "10"), Boolean("Use12BtnKpd", kTrue),
         Boolean("UseQUIP", kFalse), Boolean("DisableLockNLeave", kTrue)},
        {}};
}

// Text columns with sizes refuse '' but, having no default, take NULL when no value is given, and
// NULL passes their CHECKs. EmptyText columns default to '' instead.
TableDef UserTable() {
    return {"tblUser",
            {Plain("UserNumber", JetType::AutoNumber),
             Text("FirstName", 17),
             Text("LastName", 17),
             EmptyText("PersonInitial", 2),
             EmptyText("Group", 17),
             EmptyText("HomePhone", 17),
             EmptyText("WorkPhone", 17),
             EmptyText("CellPhone", 17),
             EmptyText("eMail", 255),
             EmptyText("Address1", 32),
             EmptyText("Address2", 32),
             EmptyText("Address3", 32),
             EmptyText("City", 32),
             EmptyText("State", 32),
             EmptyText("Country", 32),
             EmptyText("ZipCode", 17),
             EmptyText("ForiegnID", 32),
             EmptyText("PIN", 9),
             EmptyText("TEK", 17),
             EmptyText("Card", 108),
             EmptyText("CardMasked", 40),
             EmptyText("Function", 40),
             EmptyText("PinProg", 9),
             EmptyText("UserTZSched", 17),
             EmptyText("Notes", 32),
             Plain("ActivationDate", JetType::DateTime),
             Plain("ExpirationDate", JetType::DateTime),
             EmptyText("Palmgate", 18),
             Plain("ZELAuthLevel", JetType::Integer),
             Plain("Threshold", JetType::Integer, "0")},
            {}};
}

// CredUID is the AutoNumber key. The other numeric columns get only range CHECKs and no defaults.
TableDef CredentialTable() {
    return {"Credential",
            {Plain("CredUID", JetType::AutoNumber), Text("CredName", 16),
             Plain("CredFunction", JetType::Integer), EmptyText("CredValue", 108),
             EmptyText("CredPlusPin", 16), Plain("CredOwnersUID", JetType::Long),
             Plain("CredType", JetType::Integer), EmptyText("CredOther", 255)},
            {}};
}

// This table has no AutoNumber column and no key. ch_OwnerName refuses ''; the other text columns
// accept it.
TableDef CredentialHistoryTable() {
    return {"CredentialHistory",
            {Plain("ch_CredID", JetType::Long), EmptyText("ch_PlusPin", 40),
             Plain("ch_Function", JetType::Long), Plain("ch_CredType", JetType::Integer),
             EmptyText("ch_CredValue", 108), Text("ch_OwnerName", 40),
             Plain("ch_OwnerID", JetType::Long), Plain("ch_Date", JetType::DateTime)},
            {}};
}

// EmptyText with size 0 declares plain TEXT and so is capped at 255 characters. The Memo columns
// keep their size in the declared type but get no length CHECK.
TableDef DoorTable() {
    return {"Door",
            {Plain("DoorNumber", JetType::AutoNumber),
             Text("DoorName", 33),
             EmptyText("DoorGroupName", 33),
             EmptyText("DoorNotes", 33),
             Plain("Programmed", JetType::Boolean),
             Plain("FirstPersonIn", JetType::Boolean),
             EmptyText("NetworkAddressComPort", 0),
             Plain("Type", JetType::Integer),
             Plain("Connection", JetType::Integer),
             Plain("ReaderNumber", JetType::Integer),
             Col("ReaderSetup", JetType::Memo, 288, true, kEmpty),
             Plain("CredentialSupport", JetType::Integer),
             Col("PropertyString", JetType::Memo, 2048, true, kEmpty),
             Plain("UserCapacity", JetType::Long, "1000"),
             Plain("LastModified", JetType::DateTime, kNever),
             Plain("LastExported", JetType::DateTime, kNever),
             Plain("LastProgrammed", JetType::DateTime, kNever),
             EmptyText("dr_OnlineIP", 0),
             EmptyText("dr_MAcAdd", 0),
             Plain("dr_WindowsTZIndex", JetType::Integer, "0")},
            {}};
}

// Access and DoorALM declare ON DELETE CASCADE to Door(DoorNumber), so deleting a door removes its
// rights and calendar links, provided the connection has foreign keys switched on. TimeZoneNum is
// a plain Byte rather than an AutoNumber, because SeedTimeZones writes its numbers 1 to 8.
std::vector<TableDef> ScheduleAndLogTables() {
    return {
        {"Access",
         {Plain("DoorNumber", JetType::Long), Plain("UserNumber", JetType::Long),
          Plain("CredNumber", JetType::Long),
          Col("TZInfo", JetType::Text, 16, false, "'1000000000000000'")},
         {{"DoorNumber", "Door", "DoorNumber"}}},
        {"Holiday",
         {Plain("HolidayNum", JetType::AutoNumber), Text("HolidayName", 33),
          Plain("HolidayStart", JetType::DateTime), Plain("HolidayEnd", JetType::DateTime),
          Text("HolidayProgString", 24), Plain("HolidayMode", JetType::Byte)},
         {}},
        {"AutoUnlocks",
         {Plain("AutoUnlockNum", JetType::AutoNumber), Text("AutoUnlockName", 33),
          Plain("AutoStartTime", JetType::DateTime), Plain("AutoEndTime", JetType::DateTime),
          Text("AutoWeekdays", 8), Text("AutoProgString", 0)},
         {}},
        {"TimeZones",
         {Plain("TimeZoneNum", JetType::Byte), Text("TimeZoneName", 33),
          Plain("TimeZoneStart", JetType::DateTime), Plain("TimeZoneEnd", JetType::DateTime),
          Text("TZWeekdays", 8), Text("TZProgString", 0)},
         {}},
        {"DoorALM",
         {Plain("DoorNumber", JetType::Long), Plain("EventNumber", JetType::Long),
          Text("EventName", 33), Plain("EventType", JetType::Byte)},
         {{"DoorNumber", "Door", "DoorNumber"}}},
        {"Audits",
         {Plain("AuDoorNumber", JetType::Long), Col("AuFunction", JetType::Text, 3, false, "' '"),
          Text("AuName", 80), Plain("AuDate", JetType::DateTime)},
         {}},
        {"ExportedUsers",
         {Text("DoorFile", 12), Plain("DateStamp", JetType::DateTime),
          Col("UserList", JetType::Memo)},
         {}},
    };
}

// SQLite treats a CHECK that evaluates to NULL as passed, so a NULL value passes every constraint
// built here.
std::string CheckSql(const ColumnDef& column) {
    const std::string name = "\"" + std::string(column.name) + "\"";
    switch (column.type) {
        // Each numeric type's range is the range of the Jet type of the same name; for example,
        // Integer is a 16-bit signed value.
        case JetType::Boolean:
            return " CHECK(" + name + " IN (-1, 0))";
        case JetType::Byte:
            return " CHECK(" + name + " BETWEEN 0 AND 255)";
        case JetType::Integer:
            return " CHECK(" + name + " BETWEEN -32768 AND 32767)";
        case JetType::Long:
            return " CHECK(" + name + " BETWEEN -2147483648 AND 2147483647)";
        // For example, Text("HolidayName", 33) gives CHECK(length("HolidayName") <= 33)
        // CHECK("HolidayName" <> '').
        case JetType::Text:
        case JetType::Memo: {
            std::string check;
            if (column.type == JetType::Text) {
                const int length = column.size ? column.size : kEngineDefaultTextLength;
                check += " CHECK(length(" + name + ") <= " + std::to_string(length) + ")";
            }
            // Memo columns get only this non-empty check, and only when emptyAllowed is false.
            if (!column.emptyAllowed) check += " CHECK(" + name + " <> '')";
            return check;
        }
        // AutoNumber and DateTime columns get no CHECK.
        default:
            return "";
    }
}

}  // namespace

// Tables are created in the order of this list: the five main tables first, then the schedule and
// log tables.
std::vector<TableDef> FacilityTables(const CreationValues& values) {
    std::vector<TableDef> tables{FacilityTable(values), UserTable(), CredentialTable(),
                                 CredentialHistoryTable(), DoorTable()};
    for (auto& table : ScheduleAndLogTables()) tables.push_back(std::move(table));
    return tables;
}

// InstallDate defaults to the creation moment rather than the creation date.
std::vector<TableDef> MasterFacilityTables(const CreationValues& values) {
    return {{"Main",
             // The program numbers facilities itself, and a restored copy keeps its number.
             {Plain("FacilityNumber", JetType::Long), Text("FacilityName", 0),
              Plain("InstallDate", JetType::DateTime, Number(values.createdMoment))},
             {}},
            {"TarnexIDs",
             {Plain("GlobalID", JetType::AutoNumber), Plain("HomeDB", JetType::Long),
              Plain("HomeDoorID", JetType::Long)},
             {}}};
}

// Used only by CreateFacilityDatabase; AddMissingFacilityColumns does not recreate any of these
// indexes.
std::vector<std::string> FacilityIndexesSql() {
    return {
        "CREATE INDEX EventIndex ON DoorALM(EventName)",
        // One right per credential and door; also serves look-ups by door.
        "CREATE UNIQUE INDEX AccessByDoorCredential ON Access(DoorNumber, CredNumber)",
        "CREATE INDEX AccessByCredential ON Access(CredNumber)",
        "CREATE INDEX CredentialByValue ON Credential(CredValue)",
        "CREATE INDEX CredentialByOwner ON Credential(CredOwnersUID)",
        "CREATE INDEX AuditsByDate ON Audits(AuDate, AuName)",
        "CREATE INDEX AuditsByDoor ON Audits(AuDoorNumber)",
        "CREATE INDEX ExportedUsersByFile ON ExportedUsers(DoorFile, DateStamp)",
        "CREATE INDEX DoorALMByDoor ON DoorALM(DoorNumber)",
    };
}

// These defaults apply to rows added after an upgrade. Use12BtnKpd defaults to 0 here, whereas a
// newly created Facility table defaults it to -1.
std::vector<ColumnDef> FacilityUpgradeColumns() {
    return {Boolean("Use12BtnKpd", kFalse), Boolean("UseQUIP", kFalse),
            Boolean("DisableLockNLeave", kTrue)};
}

// Every name contains "INT", "REAL" or "TEXT", which gives the column SQLite's integer, real or
// text affinity. The distinct prefixes also let ProviderTypeOf recover the Jet type from the name.
std::string DeclaredType(const ColumnDef& column) {
    switch (column.type) {
        // SQLite accepts AUTOINCREMENT only on a column declared exactly INTEGER PRIMARY KEY.
        case JetType::AutoNumber:
            return "INTEGER";
        case JetType::Boolean:
            return "BOOLEAN_INT";
        case JetType::Byte:
            return "BYTE_INT";
        case JetType::Integer:
            return "SHORT_INT";
        case JetType::Long:
            return "LONG_INT";
        case JetType::DateTime:
            return "DATETIME_REAL";
        case JetType::Text:
            // A size of 0 leaves the size out of the declared type, which makes the schema dump
            // report 255.
            return column.size ? "TEXT(" + std::to_string(column.size) + ")" : "TEXT";
        case JetType::Memo:
            return column.size ? "MEMO_TEXT(" + std::to_string(column.size) + ")" : "MEMO_TEXT";
    }
    return "";
}

// For example, Boolean("UseDST", kTrue) gives "UseDST" BOOLEAN_INT DEFAULT -1 CHECK("UseDST" IN
// (-1, 0)).
std::string ColumnSql(const ColumnDef& column) {
    std::string sql = "\"" + std::string(column.name) + "\" " + DeclaredType(column);
    // An AutoNumber column returns here, with no DEFAULT clause and no CHECK.
    if (column.type == JetType::AutoNumber) return sql + " PRIMARY KEY AUTOINCREMENT";
    if (!column.defaultSql.empty()) sql += " DEFAULT " + column.defaultSql;
    return sql + CheckSql(column);
}

// Column definitions come first, separated by commas, followed by one FOREIGN KEY clause for each
// cascading parent.
std::string CreateTableSql(const TableDef& table) {
    std::string sql = "CREATE TABLE \"" + std::string(table.name) + "\" (";
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        sql += (i ? ", " : "") + ColumnSql(table.columns[i]);
    }
    for (const auto& fk : table.cascadingParents) {
        sql += ", FOREIGN KEY(\"" + std::string(fk.column) + "\") REFERENCES \"" + fk.parentTable +
               "\"(\"" + fk.parentColumn + "\") ON DELETE CASCADE";
    }
    return sql + ")";
}

}  // namespace tessera
