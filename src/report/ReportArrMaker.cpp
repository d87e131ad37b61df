#include "report/ReportArrMaker.h"

#include <SQLiteCpp/Statement.h>

#include "report/ReportCatalogue.h"
#include "report/ReportCells.h"

namespace tessera {
namespace {

std::vector<std::string> FieldNames(const SQLite::Statement& query) {
    std::vector<std::string> fields;
    for (int i = 0; i < query.getColumnCount(); ++i) fields.emplace_back(query.getColumnName(i));
    return fields;
}

// How many rows the query gives. Their order does not change their number, and sorting them
// only to count them would cost as much as the sort for the pages.
std::size_t CountRows(SQLite::Database& db, const std::string& sql) {
    const auto order = sql.rfind(" ORDER BY ");
    SQLite::Statement count(db, "SELECT COUNT(*) FROM (" + sql.substr(0, order) + ")");
    count.executeStep();
    return static_cast<std::size_t>(count.getColumn(0).getInt64());
}

// The rows of one query, counted first and then formatted one at a time as they are stepped.
class QueryRows : public ReportRowSource {
public:
    QueryRows(SQLite::Database& db, const std::string& sql)
        : query_(db, sql), formatter_(FieldNames(query_)), count_(CountRows(db, sql)) {}
    std::vector<std::string> Headers() const { return formatter_.Headers(); }
    std::size_t Count() const override { return count_; }
    bool Next(ReportRow& row) override {
        if (!query_.executeStep()) return false;
        formatter_.Cells(query_, row);
        return true;
    }

private:
    SQLite::Statement query_;
    const ReportCellFormatter formatter_;
    const std::size_t count_;
};

}  // namespace

Status clsReportArrMaker::ReadReport(int ReportNumber, const RowsReader& read) {
    return connection_.Run(
        "GetReportData",
        [&](SQLite::Database& db) -> Status {
            QueryRows rows(db, FindReport(ReportNumber).Query);
            if (rows.Count() == 0) return 0;
            read(rows.Headers(), rows);
            return kSuccess;
        },
        true);
}

Status clsReportArrMaker::GetReportData(int ReportNumber, ReportData& data) {
    ReportData read;
    const Status status = ReadReport(
        ReportNumber, [&](const std::vector<std::string>& Headers, ReportRowSource& Rows) {
            read.Headers = Headers;
            for (ReportRow row; Rows.Next(row);) read.Rows.push_back(row);
        });
    if (status == kSuccess) data = std::move(read);
    return status;
}

}  // namespace tessera
