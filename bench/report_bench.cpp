// The audit report of a facility with 200,000 audits (5,000 pages of 40 rows), beside the raw
// cost of writing the same bytes with one buffered write and as the same 5,000 files; its peak
// memory; and its bytes per row at a tenth of the size and at the full size, which stay alike when
// the pages grow linearly with the rows.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchLine.h"
#include "platform/Files.h"
#include "report/HtmlPage.h"
#include "report/ShowReport.h"
#include "store/DBConnection.h"
#include "store/Schema.h"
#include "testing/ScriptedUi.h"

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

fs::path PagePath(const fs::path& root, std::size_t page) {
    return RootPaths(root).Reports() / PageFileName("AuditsDate", page);
}

struct ReportRun {
    double seconds = 0;
    long peakMegabytes = 0;  // of the process, when the report is done
    std::size_t pages = 0;
    std::uintmax_t bytes = 0;
};

ReportRun RunReport(const fs::path& root, long audits) {
    fs::remove_all(root);
    SystemClock clock;
    clsFacility facility(RootPaths(root), clock);
    facility.FacilityName = "Bench";
    ScriptedUi ui;
    ReportRun run;
    if (!CreateFacilityDatabase(facility.WorkingFacilityNameAndPath(), "Bench", 1, clock))
        return run;
    clsDBConnection connection(facility);
    if (connection.OpenConnection(facility.WorkingFacilityNameAndPath()) != kSuccess) return run;
    FillFacility(connection.Database(), audits);
    run.seconds = Seconds([&] { Showreport(facility, connection, ui, kAuditReport); });
    run.peakMegabytes = bench::PeakMegabytes();
    for (; fs::exists(PagePath(root, run.pages + 1)); ++run.pages)
        run.bytes += fs::file_size(PagePath(root, run.pages + 1));
    return run;
}

// Every page of the report, in page order, as one text, and where each page ends in it.
struct Pages {
    std::string text;
    std::vector<std::size_t> ends;
};

Pages AllPages(const fs::path& root, const ReportRun& run) {
    Pages pages;
    pages.text.reserve(run.bytes);
    for (std::size_t n = 1; n <= run.pages; ++n) {
        pages.text += ReadWholeFile(PagePath(root, n));
        pages.ends.push_back(pages.text.size());
    }
    return pages;
}

// The same pages written as files of their own, the least that a report of this many pages can
// cost: one buffered write each.
double WritePageFiles(const fs::path& folder, const Pages& pages) {
    fs::create_directories(folder);
    return Seconds([&] {
        std::size_t begin = 0;
        for (std::size_t n = 0; n < pages.ends.size(); ++n) {
            std::ofstream out(folder / ("page" + std::to_string(n + 1) + ".htm"), std::ios::binary);
            out.write(pages.text.data() + begin,
                      static_cast<std::streamsize>(pages.ends[n] - begin));
            begin = pages.ends[n];
        }
    });
}

void PrintSize(long audits, const ReportRun& run) {
    std::printf("audits: %7ld, pages: %5zu, bytes: %7.1f MB, bytes per row: %.0f\n", audits,
                run.pages, static_cast<double>(run.bytes) / 1048576.0,
                static_cast<double>(run.bytes) / static_cast<double>(audits));
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path root =
        argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "tessera-bench-report";
    const long audits = argc > 2 ? std::atol(argv[2]) : 200000;
    // The smaller run first, so that the peak memory printed is the full report's.
    const ReportRun tenth = RunReport(root, audits / 10);
    const ReportRun full = RunReport(root, audits);
    if (full.pages == 0) return 1;
    const Pages pages = AllPages(root, full);
    const std::string& bytes = pages.text;
    const double rawWrite = Seconds([&] {
        std::ofstream out(root / "one-write.htm", std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    });
    const double pageFiles = WritePageFiles(root / "page-files", pages);
    PrintSize(audits / 10, tenth);
    PrintSize(audits, full);
    std::printf("whole report (Showreport):   %.2f s\n", full.seconds);
    std::printf("same bytes, one write:       %.2f s\n", rawWrite);
    std::printf("same pages, one file each:   %.2f s\n", pageFiles);
    std::printf("report / one write:          %.2fx (target <= 1.5x)\n", full.seconds / rawWrite);
    std::printf("report / page files:         %.2fx\n", full.seconds / pageFiles);
    std::printf("peak memory after report:    %ld MB (target <= 100 MB)\n", full.peakMegabytes);
    bench::PrintBenchLine("report", full.seconds, rawWrite);
    fs::remove_all(root);
    return 0;
}
