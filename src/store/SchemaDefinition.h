#pragma once
// The tables of a Facility database and of the master facility file, column by column in
// their defined order. SQL for creating them is derived from this description.

#include <string>
#include <vector>

namespace tessera {

enum class JetType { AutoNumber, Boolean, Byte, Integer, Long, DateTime, Text, Memo };

struct ColumnDef {
    const char* name;
    JetType type;
    int size = 0;  // Text: maximum length (0 = the engine's default); Memo: declared size
    bool emptyAllowed = false;  // a Text or Memo column without it refuses ""
    std::string defaultSql;     // SQL literal of the column default; empty = none
};

struct ForeignKeyDef {
    const char* column;
    const char* parentTable;
    const char* parentColumn;
};

struct TableDef {
    const char* name;
    std::vector<ColumnDef> columns;
    std::vector<ForeignKeyDef> cascadingParents;
};

// Values that a new file fixes at creation time.
struct CreationValues {
    int facilityNumber = 0;
    double createdDate = 0;    // the day of creation, without time
    double createdMoment = 0;  // date and time of creation
};

std::vector<TableDef> FacilityTables(const CreationValues& values);
std::vector<TableDef> MasterFacilityTables(const CreationValues& values);

// Indexes the queries of the program rely on (beyond the keys).
std::vector<std::string> FacilityIndexesSql();

// Columns added to older Facility tables, with their defaults.
std::vector<ColumnDef> FacilityUpgradeColumns();

std::string CreateTableSql(const TableDef& table);
std::string ColumnSql(const ColumnDef& column);

// The declared type that both gives SQLite the right affinity and keeps the Jet type
// readable for the schema dump.
std::string DeclaredType(const ColumnDef& column);

}  // namespace tessera
