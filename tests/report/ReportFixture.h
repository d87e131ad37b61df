/*
 * Adds row helpers over StoreFixture's database so tests can build the data a report reads. Each
 * helper inserts one row into a facility table with bound values and returns its row id, which
 * later helpers take as a key. Report and Columns then run clsReportArrMaker on the shared
 * connection, and Columns narrows each row to chosen cells.
 */
#pragma once
// A facility database with row helpers for the report queries.

#include <SQLiteCpp/VariadicBind.h>

#include "report/ReportArrMaker.h"
#include "store/StoreFixture.h"

namespace tessera::test {

class ReportFixture : public StoreFixture {
protected:
    // Values bind to the ? placeholders in order; the new row's id is returned narrowed to 32
    // bits.
    template <typename... Values>
    std::int32_t Insert(const std::string& sql, const Values&... values) {
        SQLite::Statement statement(db(), sql);
        SQLite::bind(statement, values...);
        statement.exec();
        return static_cast<std::int32_t>(db().getLastInsertRowid());
    }

    std::int32_t Person(const std::string& last, const std::string& first,
                        const std::string& initial = "") {
        // With the initial left empty, the reports show the name as Last, First with nothing after
        // it.
        return Insert("INSERT INTO tblUser (LastName, FirstName, PersonInitial) VALUES (?, ?, ?)",
                      last, first, initial);
    }
    std::int32_t Credential(std::int32_t owner, int type, const std::string& value,
                            int function = 1) {
        return Insert(
            "INSERT INTO Credential (CredOwnersUID, CredType, CredValue, CredFunction) "
            "VALUES (?, ?, ?, ?)",
            owner, type, value, function);
    }
    // The default time zone string has only its first place set, which the access reports show as
    // 1.
    void Grant(std::int32_t door, std::int32_t credential, const std::string& tz = "10000000") {
        Insert("INSERT INTO Access (DoorNumber, CredNumber, TZInfo) VALUES (?, ?, ?)", door,
               credential, tz);
    }
    void Audit(std::int32_t door, const std::string& name, OleDate date,
               const std::string& function = "1") {
        Insert("INSERT INTO Audits (AuDoorNumber, AuFunction, AuName, AuDate) VALUES (?, ?, ?, ?)",
               door, function, name, date);
    }
    // A door calendar link; event type 1 is a holiday, 2 an auto-unlock.
    void Link(std::int32_t door, std::int32_t event, int type) {
        Insert(
            "INSERT INTO DoorALM (DoorNumber, EventNumber, EventName, EventType) "
            "VALUES (?, ?, 'x', ?)",
            door, event, type);
    }

    // A failed status is recorded as a test failure, but the test goes on with whatever data came
    // back.
    ReportData Report(int number) {
        clsReportArrMaker maker(connection);
        ReportData data;
        EXPECT_EQ(maker.GetReportData(number, data), kSuccess) << "report " << number;
        return data;
    }
    // The chosen cells of every row of the report.
    std::vector<std::vector<std::string>> Columns(int number, const std::vector<int>& columns) {
        std::vector<std::vector<std::string>> picked;
        // Each call runs the report afresh; at() throws on a column the row lacks.
        for (const auto& row : Report(number).Rows) {
            picked.emplace_back();
            for (int column : columns) picked.back().push_back(row.at(column));
        }
        return picked;
    }
};

}  // namespace tessera::test
