// People: the tblUser rows.

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

#include "catalog/DeviceTypes.h"
#include "platform/TextUtil.h"
#include "store/DoorStore.h"
#include "store/NestedTransaction.h"
#include "store/PeopleStore.h"
#include "store/PersonFields.h"
#include "store/PersonName.h"
#include "store/RowValues.h"

namespace tessera {
namespace {

// Column names are the table's own, including "ForiegnID" for ForeignID and "ZipCode" for Postal.
PersonRecord ReadPerson(SQLite::Statement& row) {
    PersonRecord p;
    p.ID = IntOf(row.getColumn("UserNumber"));
    p.LastName = TextOf(row.getColumn("LastName"));
    p.FirstName = TextOf(row.getColumn("FirstName"));
    p.PersonInitial = TextOf(row.getColumn("PersonInitial"));
    p.Group = TextOf(row.getColumn("Group"));
    p.Activation = DateOf(row.getColumn("ActivationDate"));
    p.Deactivation = DateOf(row.getColumn("ExpirationDate"));
    p.HomePhone = TextOf(row.getColumn("HomePhone"));
    p.WorkPhone = TextOf(row.getColumn("WorkPhone"));
    p.CellPhone = TextOf(row.getColumn("CellPhone"));
    p.eMail = TextOf(row.getColumn("eMail"));
    p.Address1 = TextOf(row.getColumn("Address1"));
    p.Address2 = TextOf(row.getColumn("Address2"));
    p.Address3 = TextOf(row.getColumn("Address3"));
    p.City = TextOf(row.getColumn("City"));
    p.State = TextOf(row.getColumn("State"));
    p.Country = TextOf(row.getColumn("Country"));
    p.Postal = TextOf(row.getColumn("ZipCode"));
    p.ForeignID = TextOf(row.getColumn("ForiegnID"));
    p.Notes = TextOf(row.getColumn("Notes"));
    return p;
}

// The columns a save writes, in the order BindPerson binds them: a text or a date each.
struct WrittenColumn {
    // Exactly one of text and date is set in each entry; the other is null.
    const char* name;
    std::string PersonRecord::*text;
    OleDate PersonRecord::*date;
    bool hasDefault;  // an empty text is the column's default
};

// The entry order fixes the parameter numbers BindPerson uses and the bit each column holds in a
// ColumnSet; 19 entries fit in the 32-bit set.
const std::array<WrittenColumn, 19> kWrittenColumns{{
    {"LastName", &PersonRecord::LastName, nullptr, false},
    {"FirstName", &PersonRecord::FirstName, nullptr, false},
    {"PersonInitial", &PersonRecord::PersonInitial, nullptr, true},
    {"ActivationDate", nullptr, &PersonRecord::Activation, false},
    {"ExpirationDate", nullptr, &PersonRecord::Deactivation, false},
    {"Group", &PersonRecord::Group, nullptr, true},
    {"HomePhone", &PersonRecord::HomePhone, nullptr, true},
    {"WorkPhone", &PersonRecord::WorkPhone, nullptr, true},
    {"CellPhone", &PersonRecord::CellPhone, nullptr, true},
    {"Address1", &PersonRecord::Address1, nullptr, true},
    {"Address2", &PersonRecord::Address2, nullptr, true},
    {"Address3", &PersonRecord::Address3, nullptr, true},
    {"eMail", &PersonRecord::eMail, nullptr, true},
    {"City", &PersonRecord::City, nullptr, true},
    {"State", &PersonRecord::State, nullptr, true},
    {"Country", &PersonRecord::Country, nullptr, true},
    {"ZipCode", &PersonRecord::Postal, nullptr, true},
    {"ForiegnID", &PersonRecord::ForeignID, nullptr, true},
    {"Notes", &PersonRecord::Notes, nullptr, true},
}};

using ColumnSet = std::uint32_t;  // bit i: kWrittenColumns[i]
// The low 19 bits set: (1 << 19) - 1 = 524287.
constexpr ColumnSet kEveryColumn = (ColumnSet{1} << kWrittenColumns.size()) - 1;

// Empty texts of a new person are left to the column default, which is the same empty text;
// the other columns are always written.
ColumnSet GivenColumns(const PersonRecord& p) {
    // Columns without a default are always given, and the date entries have hasDefault false, so
    // the short-circuit never reads their null text pointer. A new person with only the names,
    // both dates and Notes gives bits 0, 1, 3, 4 and 18.
    ColumnSet given = 0;
    for (std::size_t i = 0; i < kWrittenColumns.size(); ++i) {
        const WrittenColumn& column = kWrittenColumns[i];
        if (!column.hasDefault || !(p.*column.text).empty()) given |= ColumnSet{1} << i;
    }
    return given;
}

// Every column is named, each quoted because "Group" is an SQL keyword, with a parameter of the
// same name, e.g. "LastName" = :LastName; :UserNumber comes last, after all 19.
std::string UpdatePersonSql() {
    std::string sql = "UPDATE tblUser SET ";
    for (std::size_t i = 0; i < kWrittenColumns.size(); ++i) {
        const std::string name = kWrittenColumns[i].name;
        sql += std::string(i ? ", " : "") + "\"" + name + "\" = :" + name;
    }
    return sql + " WHERE UserNumber = :UserNumber";
}

// Column names and parameters are appended in the same order, so the nth column receives the nth
// parameter.
std::string InsertPersonSql(ColumnSet given) {
    std::string columns;
    std::string values;
    for (std::size_t i = 0; i < kWrittenColumns.size(); ++i) {
        if (!(given >> i & 1)) continue;
        const std::string name = kWrittenColumns[i].name;
        columns += std::string(columns.empty() ? "" : ", ") + "\"" + name + "\"";
        values += std::string(values.empty() ? "" : ", ") + ":" + name;
    }
    return "INSERT INTO tblUser (" + columns + ") VALUES (" + values + ")";
}

// The insert of the columns, built once for each set of them on each thread.
const std::string& InsertPersonSqlFor(ColumnSet given) {
    // thread_local means no lock is needed; each set is built once per thread and kept for good.
    // Four columns are always given and 15 are optional, so at most 32768 sets exist. The returned
    // reference stays valid because unordered_map elements keep their address across rehashing.
    thread_local std::unordered_map<ColumnSet, std::string> built;
    auto found = built.find(given);
    if (found == built.end()) found = built.emplace(given, InsertPersonSql(given)).first;
    return found->second;
}

// Named parameters are numbered in the order they first appear, which is kWrittenColumns';
// binding by number spares a name search for each of them on every save.
void BindPerson(SQLite::Statement& s, const PersonRecord& p, ColumnSet given) {
    // parameter counts only the given columns, so it matches the numbering of a statement built
    // from the same set. bindNoCopy leaves the text in p, which must stay alive and unchanged
    // until the statement has run.
    int parameter = 0;
    for (std::size_t i = 0; i < kWrittenColumns.size(); ++i) {
        if (!(given >> i & 1)) continue;
        const WrittenColumn& column = kWrittenColumns[i];
        if (column.date) {
            s.bind(++parameter, p.*column.date);
        } else {
            s.bindNoCopy(++parameter, p.*column.text);
        }
    }
}

// The query must supply Group, UserNumber, LastName, FirstName, PersonInitial and Address1.
std::vector<PeopleListRow> ReadPeopleList(SQLite::Statement& query) {
    std::vector<PeopleListRow> rows;
    while (query.executeStep()) {
        rows.push_back({TextOf(query.getColumn("Group")), IntOf(query.getColumn("UserNumber")),
                        PersonDisplayName(TextOf(query.getColumn("LastName")),
                                          TextOf(query.getColumn("FirstName")),
                                          TextOf(query.getColumn("PersonInitial"))),
                        TextOf(query.getColumn("Address1"))});
    }
    return rows;
}

// The columns a search may name; anything else is refused before a query is built.
const std::array<const char*, 30> kSearchableColumns{
    "UserNumber",     "FirstName",      "LastName",  "PersonInitial", "Group",
    "HomePhone",      "WorkPhone",      "CellPhone", "eMail",         "Address1",
    "Address2",       "Address3",       "City",      "State",         "Country",
    "ZipCode",        "ForiegnID",      "PIN",       "TEK",           "Card",
    "CardMasked",     "Function",       "PinProg",   "UserTZSched",   "Notes",
    "ActivationDate", "ExpirationDate", "Palmgate",  "ZELAuthLevel",  "Threshold"};

// Matching ignores case, but the table's own spelling is returned, so only these fixed strings
// ever reach the SQL text; an unknown name gives nullptr.
const char* SearchableColumn(const std::string& name) {
    const auto it = std::find_if(kSearchableColumns.begin(), kSearchableColumns.end(),
                                 [&](const char* column) { return IEquals(column, name); });
    return it == kSearchableColumns.end() ? nullptr : *it;
}

// Each %, _ and backslash gets a leading backslash, matching ESCAPE '\' in FindPeopleByField, so
// "50%" is searched as literal text: 50\%.
std::string EscapeLike(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

}  // namespace

// Zero rows and more than one row both give errNotFound; person is only assigned when exactly one
// row matches.
Status PeopleStore::GetPerson(std::int32_t ID, PersonRecord& person) {
    return connection_.Run("GetPerson", [&](SQLite::Database& db) {
        SQLite::Statement query(db, "SELECT * FROM tblUser WHERE UserNumber = ?");
        query.bind(1, ID);
        if (!query.executeStep()) return errNotFound;
        PersonRecord read = ReadPerson(query);
        if (query.executeStep()) return errNotFound;
        person = std::move(read);
        return kSuccess;
    });
}

// Field rules are checked before any database work, so an invalid person returns its rule's code
// without touching the database. A nonzero ID takes the update path.
Status PeopleStore::SavePerson(PersonRecord& person) {
    if (const Status invalid = CheckPersonFields(person); invalid != kSuccess) return invalid;
    return connection_.Run("SavePerson", [&](SQLite::Database& db) {
        if (person.ID != 0) return UpdatePerson(person);
        // A single statement, so it needs no savepoint of its own.
        const ColumnSet given = GivenColumns(person);
        // The insert is fetched through connection_.Prepared for the exact SQL of this column set.
        SQLite::Statement& insert = connection_.Prepared(InsertPersonSqlFor(given));
        BindPerson(insert, person, given);
        insert.exec();
        // The new rowid is narrowed to 32 bits to fit ID.
        person.ID = static_cast<std::int32_t>(db.getLastInsertRowid());
        return kSuccess;
    });
}

// Throws on engine errors.
Status PeopleStore::UpdatePerson(const PersonRecord& person) {
    // The savepoint ties the update and the door changes together. The errNotFound return leaves
    // it uncommitted, so its destructor undoes it.
    NestedTransaction transaction(connection_);
    SQLite::Statement& query = connection_.Prepared("SELECT * FROM tblUser WHERE UserNumber = ?");
    query.bind(1, person.ID);
    if (!query.executeStep()) return errNotFound;
    const PersonRecord stored = ReadPerson(query);
    // The cached SELECT is reset after its row is read and before the update runs on the same
    // connection.
    query.reset();
    const bool nameChanged = stored.LastName != person.LastName ||
                             stored.FirstName != person.FirstName ||
                             stored.PersonInitial != person.PersonInitial;
    const bool activationChanged = stored.Activation != person.Activation;
    const bool expirationChanged = stored.Deactivation != person.Deactivation;
    // Built once and reused for every update, since the update always writes all 19 columns.
    static const std::string kUpdate = UpdatePersonSql();
    SQLite::Statement& update = connection_.Prepared(kUpdate);
    BindPerson(update, person, kEveryColumn);
    // :UserNumber is bound by name because BindPerson numbers only the 19 written columns.
    update.bind(":UserNumber", person.ID);
    update.exec();
    if (activationChanged || expirationChanged) {
        MarkDoorsOfPersonModified(person.ID, activationChanged, expirationChanged);
    }
    transaction.commit();
    // The name test covers the last name, first name and initial; errUserNameChanged comes only
    // after the commit, so the change is already stored.
    return nameChanged ? errUserNameChanged : kSuccess;
}

// Reaches the doors through Access rows for credentials owned by the person, so a door reached
// through several credentials is marked once for each. A door is marked only when its type
// supports a date that changed.
void PeopleStore::MarkDoorsOfPersonModified(std::int32_t UserNumber, bool activationChanged,
                                            bool expirationChanged) {
    const clsDeviceTypes types;
    SQLite::Statement doors(connection_.Database(),
                            "SELECT Door.DoorNumber, Door.Type FROM Door "
                            "JOIN Access ON Door.DoorNumber = Access.DoorNumber "
                            "JOIN Credential ON Access.CredNumber = Credential.CredUID "
                            "WHERE Credential.CredOwnersUID = ?");
    doors.bind(1, UserNumber);
    while (doors.executeStep()) {
        const std::int32_t type = IntOf(doors.getColumn(1));
        if ((types.ActivationSupported(type) && activationChanged) ||
            (types.ExpirationSupported(type) && expirationChanged)) {
            DoorStore(connection_).SetDoorLastModifiedDate(IntOf(doors.getColumn(0)));
        }
    }
}

// Succeeds even when no row has the ID.
Status PeopleStore::DeletePerson(std::int32_t ID) {
    return connection_.Run("DeletePerson", [&](SQLite::Database& db) {
        SQLite::Statement remove(db, "DELETE FROM tblUser WHERE UserNumber = ?");
        remove.bind(1, ID);
        remove.exec();
        return kSuccess;
    });
}

// Groups differing only by case come back once; the <> '' test drops both empty and Null groups.
// names keeps its old contents when no group is found.
Status PeopleStore::GetGroupNames(std::vector<std::string>& names) {
    return connection_.Run("GetGroupNames", [&](SQLite::Database& db) {
        SQLite::Statement query(db,
                                "SELECT DISTINCT \"Group\" COLLATE NOCASE FROM tblUser "
                                "WHERE \"Group\" <> '' ORDER BY 1 COLLATE NOCASE");
        std::vector<std::string> found;
        while (query.executeStep()) found.push_back(TextOf(query.getColumn(0)));
        if (!found.empty()) names = std::move(found);
        return kSuccess;
    });
}

// Any SortOrder other than 2 sorts by group first; every key ignores case.
Status PeopleStore::GetPeopleList(std::vector<PeopleListRow>& rows, int SortOrder) {
    return connection_.Run("GetPeopleList", [&](SQLite::Database& db) {
        const char* order =
            SortOrder == 2
                ? "LastName COLLATE NOCASE, FirstName COLLATE NOCASE, \"Group\" COLLATE NOCASE"
                : "\"Group\" COLLATE NOCASE, LastName COLLATE NOCASE, FirstName COLLATE NOCASE";
        SQLite::Statement query(
            db, std::string("SELECT LastName, FirstName, UserNumber, PersonInitial, "
                            "\"Group\", Address1 FROM tblUser ORDER BY ") +
                    order);
        rows = ReadPeopleList(query);
        return kSuccess;
    });
}

// An unknown field returns errNotFound before connection_.Run, so the database is not touched.
Status PeopleStore::FindPeopleByField(std::vector<PeopleListRow>& rows,
                                      const std::string& FieldName, const std::string& Criteria) {
    const char* column = SearchableColumn(FieldName);
    if (!column) return errNotFound;
    return connection_.Run("FindPeopleByField", [&](SQLite::Database& db) {
        const std::string quoted = std::string("\"") + column + "\"";
        // The column is spliced in quoted, while Criteria goes in only as a bound parameter
        // wrapped in %, so it matches anywhere in the value; an empty Criteria matches every
        // non-null value.
        SQLite::Statement query(db, "SELECT * FROM tblUser WHERE " + quoted +
                                        " LIKE '%' || ? || '%' ESCAPE '\\' ORDER BY " + quoted +
                                        " COLLATE NOCASE");
        query.bind(1, EscapeLike(Criteria));
        rows = ReadPeopleList(query);
        return kSuccess;
    });
}

}  // namespace tessera
