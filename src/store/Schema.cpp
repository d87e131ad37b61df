#include "store/Schema.h"

#include <SQLiteCpp/Statement.h>

#include <optional>
#include <set>
#include <string_view>

#include "base/Texts.h"
#include "platform/TextUtil.h"
#include "store/NestedTransaction.h"
#include "store/SchemaDefinition.h"
#include "store/StoreFile.h"

namespace tessera {
namespace {

struct TimeZoneSeed {
    int number;
    const char* name;
    const char* weekdays;
    const char* program;
};

void SeedTimeZones(SQLite::Database& db) {
    // In OLE dates, day 0 is 1899-12-30. The start is therefore midnight and the end is 23:59:59
    // of that same day, so both values hold only a time of day.
    const double start = 0.0;
    const double end = ToOleDate({1899, 12, 30, 23, 59, 59});
    SQLite::Statement insert(db,
                             "INSERT INTO TimeZones (TimeZoneNum, TimeZoneName, TimeZoneStart, "
                             "TimeZoneEnd, TZWeekdays, TZProgString) VALUES (?, ?, ?, ?, ?, ?)");
    // Time zones 1 to 8 are seeded. Number 1 is the default all-week zone, and 2 to 8 are
    // "Undefined" with an all-zero weekday mask.
    for (int number = 1; number <= 8; ++number) {
        const TimeZoneSeed seed =
            number == 1 ? TimeZoneSeed{1, "24Hr X 7 Days (Default)", "11111110", "00007F592300"}
                        : TimeZoneSeed{number, "Undefined", "00000000", "000000592300"};
        insert.bind(1, seed.number);
        insert.bind(2, seed.name);
        insert.bind(3, start);
        insert.bind(4, end);
        insert.bind(5, seed.weekdays);
        insert.bind(6, seed.program);
        insert.exec();
        // Resetting lets the same prepared statement run again; the next pass rebinds all six
        // parameters.
        insert.reset();
    }
}

// Every other seed value is the column default.
void SeedFacilityRow(SQLite::Database& db, const std::string& name, int number) {
    // AutoRepl's default is '' while its CHECK refuses '', so NULL is bound explicitly; NULL
    // passes a CHECK. An empty facility name fails the FacilityName CHECK, which makes the whole
    // creation fail.
    SQLite::Statement insert(db,
                             "INSERT INTO Facility (FacilityNumber, FacilityName, AutoRepl, "
                             "Use12BtnKpd) VALUES (?, ?, NULL, 0)");
    insert.bind(1, number);
    insert.bind(2, name);
    insert.exec();
}

void CreateTables(SQLite::Database& db, const std::vector<TableDef>& tables) {
    for (const auto& table : tables) db.exec(CreateTableSql(table));
}

template <typename Build>
bool CreateFile(const std::filesystem::path& file, Build build) {
    // If the build throws, the unique_ptr is reset so the database is closed before the file is
    // removed.
    std::unique_ptr<SQLite::Database> db;
    try {
        db = CreateStoreFile(file);
    } catch (const std::exception&) {
        return false;  // an existing file is never touched
    }
    try {
        NestedTransaction transaction(*db);
        build(*db);
        transaction.commit();
        return true;
    } catch (const std::exception&) {
        // Destroying the Database closes the file before it is removed.
        db.reset();
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        return false;
    }
}

// A table that does not exist yields an empty set.
std::set<std::string> ColumnNames(SQLite::Database& db, const std::string& table) {
    std::set<std::string> names;
    SQLite::Statement info(db, "SELECT name FROM pragma_table_info(?)");
    info.bind(1, table);
    while (info.executeStep()) names.insert(info.getColumn(0).getString());
    return names;
}

// One row of the schema dump's type column: the provider type code, the reported size and the
// readable type name.
struct ProviderType {
    int code;
    int size;
    const char* name;  // what a person reads beside the code
};

// The size in "TYPE(size)" or "TYPE(size, scale)"; nullopt without one, or with one that is
// not a whole number.
std::optional<int> DeclaredSize(std::string_view declared) {
    const auto open = declared.find('(');
    if (open == std::string_view::npos) return std::nullopt;
    const auto end = declared.find_first_of(",)", open);
    // "TEXT(33)" gives 33 and "MEMO_TEXT(288)" gives 288. Without ')' the substring simply runs to
    // the end of the text.
    return ParseInteger<int>(Trim(declared.substr(open + 1, end - open - 1)));
}

// Reads the declared type back as the type code and size the original provider reports.
ProviderType ProviderTypeOf(const std::string& declared) {
    // "TEXT(33)" has base "TEXT", which matches no branch and falls to the last line, giving code
    // 202 and size 33.
    const std::string base = declared.substr(0, declared.find('('));
    const std::optional<int> size = DeclaredSize(declared);
    if (base == "BOOLEAN_INT") return {11, 2, "Yes/No"};
    if (base == "BYTE_INT") return {17, 1, "Byte"};
    if (base == "SHORT_INT") return {2, 2, "Integer"};
    // The INTEGER type is declared only for AutoNumber columns, so those columns are reported as
    // Long Integer.
    if (base == "LONG_INT" || base == "INTEGER") return {3, 4, "Long Integer"};
    if (base == "DATETIME_REAL") return {7, 8, "Date/Time"};
    if (base == "MEMO_TEXT") return {203, size.value_or(0), "Memo"};
    // Any unrecognised base is reported as Text. Plain "TEXT" gets size 255, the same limit that
    // CheckSql enforces on it.
    return {202, size.value_or(255), "Text"};
}

}  // namespace

bool CreateFacilityDatabase(const std::filesystem::path& file, const std::string& facilityName,
                            int facilityNumber, const Clock& clock) {
    return CreateFile(file, [&](SQLite::Database& db) {
        // The facility number and the creation date and moment are fixed into column defaults. The
        // order is tables, then indexes, then seed rows, all inside one transaction.
        CreateTables(db, FacilityTables({facilityNumber, clock.Today(), clock.Now()}));
        for (const auto& sql : FacilityIndexesSql()) db.exec(sql);
        SeedTimeZones(db);
        SeedFacilityRow(db, facilityName, facilityNumber);
    });
}

bool CreateMasterFacilityFile(const std::filesystem::path& file, const Clock& clock) {
    return CreateFile(file, [&](SQLite::Database& db) {
        // A facility number of 0 is passed because the master tables use only the creation moment.
        CreateTables(db, MasterFacilityTables({0, clock.Today(), clock.Now()}));
    });
}

// Returns true as soon as any one upgrade column is missing.
bool FacilityTableNeedsUpgrade(SQLite::Database& db) {
    const std::set<std::string> existing = ColumnNames(db, "Facility");
    for (const auto& column : FacilityUpgradeColumns()) {
        if (!existing.count(column.name)) return true;
    }
    return false;
}

void AddMissingFacilityColumns(SQLite::Database& db) {
    const std::set<std::string> existing = ColumnNames(db, "Facility");
    std::string added;
    std::string nulls;
    // Both lists follow FacilityUpgradeColumns order. This matters because the INSERT below copies
    // by position: old columns come first through *, then one NULL for each added column.
    for (const auto& column : FacilityUpgradeColumns()) {
        if (existing.count(column.name)) continue;
        added += ", " + ColumnSql(column);
        nulls += std::string(", NULL AS \"") + column.name + "\"";
    }
    // When nothing is missing, the function returns without opening a transaction.
    if (added.empty()) return;

    // The table is rebuilt so the new columns carry their defaults for new rows while the
    // rows already there read Null, as the settings code expects until the next save.
    std::string createSql =
        db.execAndGet("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'Facility'")
            .getString();
    // The stored CREATE statement ends with the table's closing parenthesis, so the new column
    // definitions go just inside it, after the existing columns.
    createSql.insert(createSql.rfind(')'), added);

    NestedTransaction transaction(db);
    // The old table is renamed first so the new one can take the name Facility. Its rows are then
    // copied across and the renamed copy is dropped, all within a single transaction.
    db.exec("ALTER TABLE Facility RENAME TO Facility_before_upgrade");
    db.exec(createSql);
    db.exec("INSERT INTO Facility SELECT *" + nulls + " FROM Facility_before_upgrade");
    db.exec("DROP TABLE Facility_before_upgrade");
    transaction.commit();
}

bool UpgradeFacilityTable(const std::filesystem::path& file, const RootPaths& paths, Ui& ui) {
    try {
        auto db = OpenStoreFile(file);
        AddMissingFacilityColumns(*db);
        return true;
    } catch (const std::exception&) {
        // Any exception ends up here, including a failure to open the file, and the message names
        // the path from paths.TempBackup().
        ui.Message(Text(0, "An error occured while attempting ") +
                       Text(0, "to update this facility. The facility file may be corrupted. ") +
                       Text(0, " Before starting the update a copy was saved to ") +
                       paths.TempBackup().string(),
                   Text(0, "Error Updating Database"), Icon::Critical);
        return false;
    }
}

std::string SchemaDump(SQLite::Database& db) {
    std::string dump;
    // The ESCAPE clause makes the underscore literal, so only names starting with "sqlite_" are
    // excluded. SQLite's LIKE ignores ASCII case, so names starting with "msys" are excluded as
    // well, and tables are listed in case-insensitive order.
    SQLite::Statement tables(
        db,
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
        "'sqlite\\_%' ESCAPE '\\' AND name NOT LIKE 'MSys%' ORDER BY name COLLATE NOCASE");
    while (tables.executeStep()) {
        const std::string table = tables.getColumn(0).getString();
        dump += Text(0, "Table Name: ") + table + "\r\n";
        // Columns come in cid order, which is their declaration order.
        SQLite::Statement columns(db, "SELECT name, type FROM pragma_table_info(?) ORDER BY cid");
        columns.bind(1, table);
        while (columns.executeStep()) {
            const ProviderType type = ProviderTypeOf(columns.getColumn(1).getString());
            dump += "\t" + Text(0, "Field Name: ") + columns.getColumn(0).getString() +
                    Text(0, ", Field Type: ") + std::to_string(type.code) + " (" +
                    Text(0, type.name) + ")" +
                    Text(0, ", Field Size: ") + std::to_string(type.size) + "\r\n";
        }
    }
    return dump;
}

}  // namespace tessera
