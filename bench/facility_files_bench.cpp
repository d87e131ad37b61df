// Closing (encrypt, verify) and reopening (decrypt) a facility of about 100 MB, beside the
// raw cost of copying the same file twice.

#include <SQLiteCpp/Statement.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "BenchLine.h"
#include "BenchSite.h"
#include "platform/ScriptedUi.h"

using namespace tessera;
using bench::Seconds;
namespace fs = std::filesystem;

namespace {

void FillAudits(SQLite::Database& db, std::int64_t targetBytes) {
    while (fs::file_size(db.getFilename()) < static_cast<std::uintmax_t>(targetBytes)) {
        db.exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
            "INSERT INTO Audits (AuDoorNumber, AuFunction, AuName, AuDate) "
            "SELECT i % 50, 'N', printf('Person %08d of the benchmark site', abs(random()) % 100000000), 40000 + i / 1440.0 FROM n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path root =
        argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "tessera-bench";
    const std::int64_t megabytes = argc > 2 ? std::atoll(argv[2]) : 100;
    fs::remove_all(root);
    SystemClock clock;
    ScriptedUi ui;
    bench::BenchSite site(root, clock, ui, "Bench");
    clsFacility& facility = site.facility;
    clsDBConnection& connection = site.connection;
    FacilityFiles& files = site.files;
    FillAudits(connection.Database(), megabytes * 1024 * 1024);
    const auto working = facility.WorkingFacilityNameAndPath();
    const auto size = fs::file_size(working);

    const double copyTwice = Seconds([&] {
        fs::copy_file(working, root / "copy1", fs::copy_options::overwrite_existing);
        fs::copy_file(root / "copy1", root / "copy2", fs::copy_options::overwrite_existing);
    });
    const double close = Seconds([&] { files.CloseFacility(true); });
    const double open = Seconds([&] { files.Open("Bench"); });
    std::printf("facility file: %.1f MB\n", size / 1048576.0);
    std::printf("close (encrypt + verify): %.2f s\n", close);
    std::printf("open (decrypt + checks):  %.2f s\n", open);
    std::printf("copy the file twice:      %.2f s\n", copyTwice);
    std::printf("close+open / copy twice:  %.1fx\n", (close + open) / copyTwice);
    bench::PrintBenchLine("facility-files", close + open, copyTwice);
    files.CloseFacility(true);
    fs::remove_all(root);
    return 0;
}
