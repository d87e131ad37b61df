// Collecting 1,000 unresolved audit files of 1,000 events each (a tenth of them already
// stored) into a facility that holds 1,000,000 audits, beside the sqlite3 shell importing the
// same rows into a bare table.

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "BenchFill.h"
#include "BenchLine.h"
#include "BenchSite.h"
#include "audit/AuditCollection.h"
#include "platform/ProcessRunner.h"
#include "platform/TextUtil.h"
#include "programming/DoorProgramFile.h"
#include "sim/AuditTrails.h"
#include "testing/FixedClock.h"
#include "testing/ScriptedUi.h"

using namespace tessera;
using bench::Seconds;
namespace fs = std::filesystem;

namespace {

// Events written into each audit trail file.
constexpr int kEvents = 1000;
// Names saved per door. ShellImport cycles through them with i % kUsers, so each door must hold at
// least this many.
constexpr int kUsers = 1000;

// Writing the CSV is outside the timing; only the sqlite3 run is timed. Each line holds door
// number d + 1, a blank function field, a name and the date 46000 + i.
double ShellImport(const fs::path& root, const std::vector<sim::ProgrammedDoor>& doors) {
    const fs::path csv = root / "rows.csv";
    {
        std::ofstream out(csv);
        for (std::size_t d = 0; d < doors.size(); ++d) {
            for (int i = 0; i < kEvents; ++i)
                out << d + 1 << ", ," << doors[d].names[i % kUsers] << "," << 46000 + i << "\n";
        }
    }
    return Seconds([&] {
        // The shell opens raw.db and runs its arguments in order: create the bare table, switch to
        // CSV mode, then import.
        RunAndWait("/usr/bin/sqlite3",
                   {(root / "raw.db").string(), "CREATE TABLE t (door, fn, name, date)",
                    ".mode csv", ".import " + csv.string() + " t"},
                   root);
    });
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path root =
        argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "tessera-bench-audits";
    // A missing or unparsable second argument leaves 1,000 files.
    const int fileCount = argc > 2 ? ParseInteger<int>(argv[2]).value_or(1000) : 1000;
    fs::remove_all(root);
    const OleDate now = ToOleDate({2026, 12, 12, 10, 30, 0});
    FixedClock clock(now);
    bench::QuietUi ui;
    bench::BenchSite site(root, clock, ui, "Audited");
    clsFacility& facility = site.facility;
    clsDBConnection& connection = site.connection;
    // Stores 1,000 earlier audits per file, which is 1,000,000 for the default.
    bench::FillOldAudits(connection.Database(), 1000L * fileCount);
    const auto doors = bench::ProgrammedDoors(connection.Database(), fileCount, kUsers, now);
    const sim::TrailOptions trails{kEvents, false, 1800000000};

    // A tenth of the files are collected once before, so their events come back as duplicates.
    const std::vector<sim::ProgrammedDoor> earlier(doors.begin(), doors.begin() + fileCount / 10);
    // This first collection runs untimed over the first fileCount / 10 doors (100 by default, none
    // below 10 files). Every trail is then written again.
    sim::WriteUnresolvedTrails(facility.ExportPath(), earlier, trails);
    CollectAudits(connection, ui);
    sim::WriteUnresolvedTrails(facility.ExportPath(), doors, trails);

    CollectionResult result;
    // Only the second collection, over every file, is timed.
    const double collect = Seconds([&] { result = CollectAudits(connection, ui); });
    std::int64_t stored = 0;
    std::int64_t duplicates = 0;
    // Totals are summed over the per-file results.
    for (const auto& file : result.files) {
        stored += file.stored;
        duplicates += file.duplicates;
    }
    // The shell imports every door's events, including those the collection skipped as duplicates.
    const double shell = ShellImport(root, doors);
    std::printf("files: %zu, stored: %lld, duplicates skipped: %lld, audits now: %lld\n",
                result.files.size(), static_cast<long long>(stored),
                static_cast<long long>(duplicates),
                static_cast<long long>(
                    connection.Database().execAndGet("SELECT COUNT(*) FROM Audits").getInt64()));
    std::printf("collection:           %.2f s\n", collect);
    std::printf("sqlite3 shell import: %.2f s\n", shell);
    bench::PrintBenchLine("audits", collect, shell);
    // Closed before the root it lives in is deleted.
    connection.CloseConnection();
    fs::remove_all(root);
    return 0;
}
