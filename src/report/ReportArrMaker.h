#pragma once
// clsReportArrMaker: runs a report's query and turns its records into display cells.

#include <string>
#include <vector>

#include "base/Errors.h"
#include "store/DBConnection.h"

namespace tessera {

struct ReportData {
    // One per displayed column: the field names, which the caller turns into titles.
    std::vector<std::string> Headers;
    // The display cells of each record; as many as there are headers.
    std::vector<std::vector<std::string>> Rows;
};

class clsReportArrMaker {
public:
    void SetDBConnection(clsDBConnection& connection) { connection_ = &connection; }

    // kSuccess with at least one row, 0 when the query returned none, else errNotOpen or an
    // engine error. data is replaced only on success.
    Status GetReportData(int ReportNumber, ReportData& data);

private:
    clsDBConnection* connection_ = nullptr;
};

}  // namespace tessera
