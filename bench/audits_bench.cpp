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

#include "BenchLine.h"
#include "BenchSite.h"
#include "audit/AuditCollection.h"
#include "platform/ProcessRunner.h"
#include "platform/ScriptedUi.h"
#include "platform/TextUtil.h"
#include "programming/DoorProgramFile.h"
#include "sim/AuditTrails.h"

using namespace tessera;
using bench::Seconds;
namespace fs = std::filesystem;

namespace {

constexpr int kEvents = 1000;
constexpr int kUsers = 1000;

class QuietUi : public ScriptedUi {
public:
    void Progress(const std::string&, double) override {}
};

void FillOldAudits(SQLite::Database& db, long count) {
    db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(count) +
            ") INSERT INTO Audits (AuDoorNumber, AuFunction, AuName, AuDate) "
            "SELECT i % 1000, ' ', 'Earlier Person ' || (i % 5000), 40000 + i / 86400.0 FROM n");
}

// The doors as the lock simulator sees them, with their saved user lists.
std::vector<sim::ProgrammedDoor> Doors(SQLite::Database& db, int count, OleDate stamp) {
    std::vector<sim::ProgrammedDoor> doors;
    SQLite::Transaction transaction(db);
    SQLite::Statement save(
        db, "INSERT INTO ExportedUsers (DoorFile, DateStamp, UserList) VALUES (?, ?, ?)");
    for (int d = 1; d <= count; ++d) {
        sim::ProgrammedDoor door;
        door.file = DoorFileNameFor(1, 1, d);
        door.key = "F001-G001-P" + std::to_string(10000 + d).substr(1);
        door.name = "Door " + std::to_string(d);
        door.stamp = ProgramDateStamp(stamp);
        std::string users;
        for (int u = 1; u <= kUsers; ++u) {
            door.names.push_back("Person " + std::to_string(d) + "-" + std::to_string(u));
            users += " ;" + door.names.back() + ";";
        }
        door.users = door.names.size();
        save.bind(1, door.file);
        save.bind(2, stamp);
        save.bind(3, users);
        save.exec();
        save.reset();
        doors.push_back(std::move(door));
    }
    transaction.commit();
    return doors;
}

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
    const int fileCount = argc > 2 ? ParseInteger<int>(argv[2]).value_or(1000) : 1000;
    fs::remove_all(root);
    const OleDate now = ToOleDate({2026, 12, 12, 10, 30, 0});
    FixedClock clock(now);
    QuietUi ui;
    bench::BenchSite site(root, clock, ui, "Audited");
    clsFacility& facility = site.facility;
    clsDBConnection& connection = site.connection;
    FillOldAudits(connection.Database(), 1000L * fileCount);
    const auto doors = Doors(connection.Database(), fileCount, now);
    const sim::TrailOptions trails{kEvents, false, 1800000000};

    // A tenth of the files are collected once before, so their events come back as duplicates.
    const std::vector<sim::ProgrammedDoor> earlier(doors.begin(), doors.begin() + fileCount / 10);
    sim::WriteUnresolvedTrails(facility.ExportPath(), earlier, trails);
    CollectAudits(connection, ui);
    sim::WriteUnresolvedTrails(facility.ExportPath(), doors, trails);

    CollectionResult result;
    const double collect = Seconds([&] { result = CollectAudits(connection, ui); });
    std::int64_t stored = 0;
    std::int64_t duplicates = 0;
    for (const auto& file : result.files) {
        stored += file.stored;
        duplicates += file.duplicates;
    }
    const double shell = ShellImport(root, doors);
    std::printf("files: %zu, stored: %lld, duplicates skipped: %lld, audits now: %lld\n",
                result.files.size(), static_cast<long long>(stored),
                static_cast<long long>(duplicates),
                static_cast<long long>(
                    connection.Database().execAndGet("SELECT COUNT(*) FROM Audits").getInt64()));
    std::printf("collection:           %.2f s\n", collect);
    std::printf("sqlite3 shell import: %.2f s\n", shell);
    bench::PrintBenchLine("audits", collect, shell);
    connection.CloseConnection();
    fs::remove_all(root);
    return 0;
}
