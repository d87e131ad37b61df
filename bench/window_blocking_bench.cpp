// How long the window's event loop is held during the long runs started from the desktop
// program: generation of 1,000 doors, an import of 20,000 records and the collection of
// 100,000 events, each run as the windows run it (off the window's thread) beside the same run
// on the window's thread, kept alive between its steps. A window with its progress box is on
// show offscreen; a 1 ms timer notes the longest gap between its turns.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "BenchFill.h"
#include "BenchLine.h"
#include "BenchSite.h"
#include "audit/AuditCollection.h"
#include "catalog/DeviceSpecFactory.h"
#include "gui/BackgroundRun.h"
#include "gui/ProgressDialogUi.h"
#include "import/UserImport.h"
#include "platform/TextUtil.h"
#include "programming/GenerationRun.h"
#include "store/DoorStore.h"
#include "testing/FixedClock.h"

using namespace tessera;
namespace fs = std::filesystem;

namespace {

using Job = std::function<void(Ui&)>;

// The longest the window's event loop went without a turn while the run lasted, in ms.
class LoopWatch {
public:
    LoopWatch() {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            longest_ = std::max(longest_, sinceLast_.restart());
        });
    }
    qint64 Watch(const std::function<void()>& run) {
        longest_ = 0;
        sinceLast_.start();
        timer_.start(1);
        run();
        longest_ = std::max(longest_, sinceLast_.elapsed());
        timer_.stop();
        return longest_;
    }

private:
    QTimer timer_;
    QElapsedTimer sinceLast_;
    qint64 longest_ = 0;
};

struct Held {
    qint64 onWindowThread;
    qint64 offWindowThread;
};

// The run as the window starts it, and the same run kept on the window's thread.
Held Measure(const std::string& name, QWidget& window, const Job& first, const Job& second) {
    bench::QuietUi quiet;
    LoopWatch watch;
    Held held{};
    held.onWindowThread = watch.Watch([&] {
        gui::ProgressDialogUi progress(quiet, &window);
        first(progress);
    });
    held.offWindowThread = watch.Watch([&] {
        gui::ProgressDialogUi progress(quiet, &window);
        gui::RunInBackground(progress, second);
    });
    std::printf("%-34s on the window's thread %6lld ms   off it %4lld ms\n", name.c_str(),
                static_cast<long long>(held.onWindowThread),
                static_cast<long long>(held.offWindowThread));
    return held;
}

// Made before the site, which keeps them.
struct SiteClockAndUi {
    FixedClock clock{ToOleDate({2026, 12, 12, 9, 0, 0})};
    bench::QuietUi ui;
};

struct Site : SiteClockAndUi, bench::BenchSite {
    Site(const fs::path& root, const std::string& name)
        : bench::BenchSite(root / name, clock, ui, name) {}
};

Held Generation(const fs::path& root, QWidget& window, int doors) {
    Site site(root, "Generated");
    bench::FillSite(site.connection.Database(),
                    MakeDeviceSpec(1, site.facility)->PropertyString(), doors, 20 * doors, 1000);
    std::vector<std::int32_t> all;
    bench::Require(DoorStore(site.connection).GetDoorNumbers(all), "GetDoorNumbers");
    const Job generate = [&](Ui& run) { ExportTouredDoorFiles(site.connection, run, all); };
    return Measure("generation, " + std::to_string(doors) + " doors:", window, generate,
                   generate);
}

void WriteImportFile(const fs::path& file, int records, int first) {
    std::ofstream out(file);
    for (int i = first; i < first + records; ++i)
        out << "First" << i << ",Last" << i << "," << 1000000 + 7 * i << "\n";
}

Held Import(const fs::path& root, QWidget& window, int records) {
    Site site(root, "Imported");
    const fs::path firstFile = root / "first.txt";
    const fs::path secondFile = root / "second.txt";
    WriteImportFile(firstFile, records, 0);
    WriteImportFile(secondFile, records, records);
    const char* const layout = "bench;44;1;0;0;0;First Name;Last Name;PIN";
    const auto importing = [&](const fs::path& file) {
        return Job([&, file](Ui& run) {
            ImportUsers(run, site.connection, layout, file, root / "errors.txt");
        });
    };
    return Measure("import, " + std::to_string(records) + " records:", window,
                   importing(firstFile), importing(secondFile));
}

Held Collection(const fs::path& root, QWidget& window, int doorFiles) {
    constexpr int kEvents = 1000;
    Site site(root, "Collected");
    const OleDate now = ToOleDate({2026, 12, 12, 10, 30, 0});
    const auto doors = bench::ProgrammedDoors(site.connection.Database(), doorFiles, 1000, now);
    const auto collecting = [&](long long endTime) {
        return Job([&, endTime](Ui& run) {
            sim::WriteUnresolvedTrails(site.facility.ExportPath(), doors,
                                       {kEvents, false, endTime});
            CollectAudits(site.connection, run);
        });
    };
    return Measure("collection, " + std::to_string(doorFiles * kEvents) + " events:", window,
                   collecting(1800000000), collecting(1800100000));
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    const fs::path root =
        argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "tessera-bench-window";
    const int doors = argc > 2 ? ParseInteger<int>(argv[2]).value_or(1000) : 1000;
    fs::remove_all(root);
    fs::create_directories(root);
    QWidget window;
    window.resize(800, 600);
    window.show();
    const Held held[] = {Generation(root, window, doors), Import(root, window, 20 * doors),
                         Collection(root, window, doors / 10)};
    qint64 onThread = 0;
    qint64 offThread = 0;
    for (const Held& run : held) {
        onThread = std::max(onThread, run.onWindowThread);
        offThread = std::max(offThread, run.offWindowThread);
    }
    std::printf("longest hold of the window: %lld ms off its thread (target: at most 100 ms), "
                "%lld ms on it\n",
                static_cast<long long>(offThread), static_cast<long long>(onThread));
    bench::PrintBenchLine("window held", offThread / 1000.0, onThread / 1000.0);
    fs::remove_all(root);
    return 0;
}
