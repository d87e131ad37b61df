#pragma once
// clsReportArrMaker: runs a report's query and turns its records into display cells.

#include <functional>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "report/ReportRowSource.h"
#include "store/DBConnection.h"

namespace tessera {

struct ReportData {
    // One per displayed column: the field names, which the caller turns into titles.
    std::vector<std::string> Headers;
    // The display cells of each record; as many as there are headers.
    std::vector<ReportRow> Rows;
};

class clsReportArrMaker {
public:
    // Given the report's headers (field names) and its rows, read from the query as asked for.
    using RowsReader =
        std::function<void(const std::vector<std::string>& Headers, ReportRowSource& Rows)>;

    explicit clsReportArrMaker(clsDBConnection& connection) : connection_(connection) {}

    // Calls read once and returns kSuccess when the query has at least one row; 0 without
    // calling it when the query returned none, else errNotOpen or an engine error.
    Status ReadReport(int ReportNumber, const RowsReader& read);
    // Every row at once, for small reports. data is replaced only on success.
    Status GetReportData(int ReportNumber, ReportData& data);

private:
    clsDBConnection& connection_;
};

}  // namespace tessera
