// The audit report of a facility with 200,000 audits (5,000 pages of 40 rows), beside the raw
// cost of writing the same bytes with one buffered write.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "BenchLine.h"
#include "platform/ScriptedUi.h"
#include "report/HtmlFile.h"
#include "report/ReportArrMaker.h"
#include "report/ShowReport.h"
#include "store/DBConnection.h"
#include "store/Schema.h"

using namespace tessera;
using bench::Seconds;
namespace fs = std::filesystem;

namespace {

constexpr int kAuditReport = 9;

void FillFacility(SQLite::Database& db, long audits) {
    db.exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
        "INSERT INTO Door (DoorName, Type) SELECT printf('Door %02d', i), 1 FROM n");
    SQLite::Statement fill(
        db,
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO Audits (AuDoorNumber, AuFunction, AuName, AuDate) "
        "SELECT 1 + i % 50, CASE WHEN i % 7 = 0 THEN 'A' ELSE '1' END, "
        "CASE WHEN i % 3 = 0 THEN 'Door Forced Open' "
        "ELSE printf('Person %05d~Access Granted', i % 5000) END, 46000 + i / 1440.0 FROM n");
    fill.bind(1, static_cast<std::int64_t>(audits));
    fill.exec();
}

// Every page of the report, in page order, as one text.
std::string AllPages(const fs::path& folder, std::size_t& pages) {
    std::ostringstream all;
    for (pages = 0;; ++pages) {
        std::ifstream page(folder / PageFileName("AuditsDate", pages + 1), std::ios::binary);
        if (!page) break;
        all << page.rdbuf();
    }
    return all.str();
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path root =
        argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "tessera-bench-report";
    const long audits = argc > 2 ? std::atol(argv[2]) : 200000;
    fs::remove_all(root);
    SystemClock clock;
    clsFacility facility(RootPaths(root), clock);
    facility.FacilityName = "Bench";
    ScriptedUi ui;
    if (!CreateFacilityDatabase(facility.WorkingFacilityNameAndPath(), "Bench", 1, clock)) return 1;
    clsDBConnection connection(facility);
    if (connection.OpenConnection(facility.WorkingFacilityNameAndPath()) != kSuccess) return 1;
    FillFacility(connection.Database(), audits);

    clsReportArrMaker maker;
    maker.SetDBConnection(connection);
    ReportData data;
    const double query = Seconds([&] { maker.GetReportData(kAuditReport, data); });
    const double report = Seconds([&] { Showreport(facility, connection, ui, kAuditReport); });

    std::size_t pages = 0;
    const std::string bytes = AllPages(facility.Paths().Reports(), pages);
    const double rawWrite = Seconds([&] {
        std::ofstream out(root / "one-write.htm", std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    });
    std::printf("audits: %ld, pages: %zu, bytes: %.1f MB\n", audits, pages,
                bytes.size() / 1048576.0);
    std::printf("query and cell texts:        %.2f s\n", query);
    std::printf("whole report (Showreport):   %.2f s\n", report);
    std::printf("same bytes, one write:       %.2f s\n", rawWrite);
    std::printf("report / one write:          %.1fx\n", report / rawWrite);
    bench::PrintBenchLine("report", report, rawWrite);
    fs::remove_all(root);
    return 0;
}
