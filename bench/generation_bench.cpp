// Generating the program files of a large site: 1,000 doors of 1,000 rights each (20,000
// people with one card), beside the sqlite3 shell writing the same joined rows to one file.

#include <SQLiteCpp/Database.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "BenchFill.h"
#include "BenchLine.h"
#include "BenchSite.h"
#include "catalog/DeviceSpecFactory.h"
#include "platform/ProcessRunner.h"
#include "platform/TextUtil.h"
#include "programming/GenerationRun.h"
#include "store/DoorStore.h"
#include "testing/FixedClock.h"
#include "testing/ScriptedUi.h"

using namespace tessera;
using bench::Seconds;
namespace fs = std::filesystem;

namespace {

// CPU seconds (user + system) of this process or of its finished children: steadier than the
// wall clock on a busy machine.
double CpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    // Seconds and microseconds are added separately: 1 s 400,000 µs user plus 0 s 700,000 µs
    // system gives 2.1 s.
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path root =
        argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "tessera-bench-generation";
    // Door count from the second argument, 1,000 when missing or unparsable.
    const int doors = argc > 2 ? ParseInteger<int>(argv[2]).value_or(1000) : 1000;
    fs::remove_all(root);
    FixedClock clock(ToOleDate({2026, 12, 12, 9, 0, 0}));
    ScriptedUi ui;
    bench::BenchSite site(root, clock, ui, "Large");
    clsFacility& facility = site.facility;
    clsDBConnection& connection = site.connection;
    // 20,000 people and 1,000 rights per door give 1,000,000 rights for the default 1,000 doors.
    bench::FillSite(connection.Database(), MakeDeviceSpec(1, facility)->PropertyString(), doors,
                    20000, 1000);
    // ru_maxrss only grows, so this is the peak from building the site, and the final figure is
    // equal or larger.
    const long setupPeak = bench::PeakMegabytes();

    const fs::path dump = root / "joined-rows.txt";
    // Through .output the shell writes the joined rows to dump, ordered by door and then by
    // insertion. It opens the facility's working file directly.
    const std::string query =
        ".output " + dump.string() +
        "\nSELECT a.DoorNumber, u.LastName || ', ' || u.FirstName, c.CredValue, c.CredFunction, a.TZInfo, "
        "u.ActivationDate, u.ExpirationDate FROM Access a JOIN Credential c ON c.CredUID = a.CredNumber "
        "JOIN tblUser u ON u.UserNumber = c.CredOwnersUID ORDER BY a.DoorNumber, a.rowid;\n";
    // The query goes into a script file that the shell runs with .read.
    const fs::path script = root / "dump.sql";
    std::FILE* out = std::fopen(script.c_str(), "w");
    std::fputs(query.c_str(), out);
    std::fclose(out);
    // Children count toward RUSAGE_CHILDREN only once they have been waited for, so the shell's
    // CPU time is the difference taken around its run.
    const double childrenBefore = CpuSeconds(RUSAGE_CHILDREN);
    const double shell = Seconds([&] {
        RunAndWait("/usr/bin/sqlite3",
                   {facility.WorkingFacilityNameAndPath().string(), ".read " + script.string()},
                   root);
    });

    const double shellCpu = CpuSeconds(RUSAGE_CHILDREN) - childrenBefore;
    std::vector<std::int32_t> all;
    // Every door is generated.
    bench::Require(DoorStore(connection).GetDoorNumbers(all), "GetDoorNumbers");
    GenerationResult result;
    const double selfBefore = CpuSeconds(RUSAGE_SELF);
    // Wall and CPU time are taken around the same call. RUSAGE_SELF covers every thread of this
    // process.
    const double generation = Seconds([&] { result = ExportTouredDoorFiles(connection, ui, all); });
    const double generationCpu = CpuSeconds(RUSAGE_SELF) - selfBefore;
    std::uintmax_t bytes = 0;
    // Output size is the sum of the sizes of the written files.
    for (const auto& file : result.filesWritten) bytes += fs::file_size(file);

    // The "user lines" figure printed is the number of Access rows.
    std::printf("doors: %zu files written, %.1f MB, %lld user lines\n", result.filesWritten.size(),
                bytes / 1048576.0,
                static_cast<long long>(
                    connection.Database().execAndGet("SELECT COUNT(*) FROM Access").getInt64()));
    std::printf("generation:            %.2f s wall, %.2f s CPU\n", generation, generationCpu);
    std::printf("sqlite3 shell dump:    %.2f s wall, %.2f s CPU (%.1f MB)\n", shell, shellCpu,
                fs::file_size(dump) / 1048576.0);
    std::printf("ratio:                 %.2fx wall, %.2fx CPU\n", generation / shell,
                generationCpu / shellCpu);
    std::printf("peak memory:           %ld MB (after building the site: %ld MB)\n",
                bench::PeakMegabytes(), setupPeak);
    // Wall times go to the summary line, with generation as ours and the shell as baseline.
    bench::PrintBenchLine("generation", generation, shell);
    connection.CloseConnection();
    fs::remove_all(root);
    return 0;
}
