#include "report/ReportArrMaker.h"

#include <SQLiteCpp/Statement.h>

#include "report/ReportCatalogue.h"
#include "report/ReportCells.h"

namespace tessera {

Status clsReportArrMaker::GetReportData(int ReportNumber, ReportData& data) {
    if (!connection_) return errNotOpen;
    return connection_->Run(
        "GetReportData",
        [&](SQLite::Database& db) -> Status {
            SQLite::Statement query(db, FindReport(ReportNumber).Query);
            std::vector<std::string> fields;
            for (int i = 0; i < query.getColumnCount(); ++i)
                fields.emplace_back(query.getColumnName(i));
            const ReportCellFormatter formatter(fields);
            ReportData read{formatter.Headers(), {}};
            while (query.executeStep()) read.Rows.push_back(formatter.Cells(query));
            if (read.Rows.empty()) return 0;
            data = std::move(read);
            return kSuccess;
        },
        true);
}

}  // namespace tessera
