// The access rights window over 1,000 doors, 10,000 credentials and 1,000,000 rights: showing
// one door's rights (the read, the model reset and the grid's full paint) beside the store
// query that reads the same rights.

#include <QApplication>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "BenchLine.h"
#include "BenchSite.h"
#include "catalog/DeviceSpecFactory.h"
#include "catalog/DeviceTypes.h"
#include "gui/frmAccessRights.h"
#include "store/AccessRightStore.h"
#include "testing/ScriptedUi.h"

using namespace tessera;
using bench::Seconds;
namespace fs = std::filesystem;

namespace {

// FillSite below names these doors Door0001 to Door1000.
constexpr int kDoors = 1000;
constexpr int kCredentials = 10000;
// With these counts the Access table ends with kDoors * kRightsPerDoor = 1,000,000 rows.
constexpr int kRightsPerDoor = 1000;
// Timed repetitions per measure; the median of five is the third value after sorting.
constexpr int kRuns = 5;

// Differs from the shared fill in its people. Last names come from (i * 7919) % 10000, and because
// 7919 shares no factor with 10,000, the 10,000 people get distinct last names in an order
// unrelated to insertion: i = 1 gives Last07919, i = 2 gives Last05838. People also fall into 40
// groups.
void FillSite(SQLite::Database& db, const std::string& propertyString) {
    db.exec("BEGIN");
    SQLite::Statement door(db,
                           "INSERT INTO Door (DoorName, Type, CredentialSupport, PropertyString, "
                           "UserCapacity) VALUES (printf('Door%04d', ?), 1, 15, ?, 5000)");
    for (int d = 1; d <= kDoors; ++d) {
        door.bind(1, d);
        door.bind(2, propertyString);
        door.exec();
        door.reset();
    }
    db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(kCredentials) +
            ") INSERT INTO tblUser (FirstName, LastName, \"Group\") "
            "SELECT 'First' || i, printf('Last%05d', (i * 7919) % " +
            std::to_string(kCredentials) + "), 'Group ' || (i % 40) FROM n");
    db.exec(
        "INSERT INTO Credential (CredName, CredFunction, CredValue, CredOwnersUID, CredType) "
        "SELECT 'Card', 1, printf('%016d', UserNumber), UserNumber, 8 FROM tblUser");
    // Same spread as the shared fill: door d takes credentials (d * 37 + k) % 10000 + 1 for k from
    // 0 to 999.
    db.exec("WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i < " +
            std::to_string(kRightsPerDoor - 1) +
            ") INSERT INTO Access (DoorNumber, UserNumber, CredNumber, TZInfo) "
            "SELECT d.DoorNumber, c.CredOwnersUID, c.CredUID, '11000000' FROM Door d, k "
            "JOIN Credential c ON c.CredUID = ((d.DoorNumber * 37 + k.i) % " +
            std::to_string(kCredentials) + ") + 1");
    db.exec("COMMIT");
}

// Sorts its own copy and takes the upper middle element.
double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Searches the door list by display text from the first cell. QList::value(0) yields an invalid
// index when nothing matches, which leaves no current door.
void ChooseDoor(QTableView& doors, const QString& name) {
    doors.setCurrentIndex(
        doors.model()->match(doors.model()->index(0, 0), Qt::DisplayRole, name).value(0));
}

}  // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps a platform already set in the environment. The variable must be
    // set before QApplication is built.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    const fs::path root =
        argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "tessera-bench-rights";
    fs::remove_all(root);
    SystemClock clock;
    ScriptedUi ui;
    bench::BenchSite site(root, clock, ui, "Bench");
    clsDBConnection& connection = site.connection;
    FillSite(connection.Database(), MakeDeviceSpec(kQMLock, site.facility)->PropertyString());

    std::unique_ptr<gui::frmAccessRights> opened;
    // Opening time covers construction, the first show and grab(), which renders the whole window
    // once.
    const double open = Seconds([&] {
        opened = std::make_unique<gui::frmAccessRights>(site.facility, connection, ui);
        opened->resize(1000, 700);
        opened->show();
        opened->grab();
    });
    gui::frmAccessRights& window = *opened;
    auto* doors = window.findChild<QTableView*>("tblDoors");
    auto* grid = window.findChild<QTableView*>("tblRights");
    const std::int32_t door = 500;

    std::vector<clsAccessRight> rights;
    std::vector<double> queries;
    std::vector<double> shows;
    for (int run = 0; run < kRuns; ++run) {
        queries.push_back(Seconds([&] {
            bench::Require(AccessRightStore(connection).GetRightsByDoor(rights, door),
                           "GetRightsByDoor");
        }));
        // Moving to the neighbouring door outside the timing makes each timed selection a real
        // change of door; selecting the door that is already current changes nothing.
        ChooseDoor(*doors, "Door0499");
        shows.push_back(Seconds([&] {
            ChooseDoor(*doors, "Door0500");
            // grab() paints the whole grid, so the timing includes drawing the rows after the
            // model reset.
            grid->grab();
        }));
    }
    const double query = Median(queries);
    const double show = Median(shows);
    std::printf("doors %d, credentials %d, rights %lld; door #%d has %zu (grid rows %d)\n", kDoors,
                kCredentials,
                static_cast<long long>(
                    connection.Database().execAndGet("SELECT COUNT(*) FROM Access").getInt64()),
                door, rights.size(), grid->model()->rowCount());
    std::printf("store query GetRightsByDoor:       %.2f ms\n", query * 1000);
    // Shows the window's cost as a multiple of the bare store query for the same door.
    std::printf("window shows the door's rights:    %.2f ms (%.2fx the query; target 2x)\n",
                show * 1000, show / query);
    std::printf("window opens with every list:      %.0f ms\n", open * 1000);
    std::printf("peak memory:                       %ld MB\n", bench::PeakMegabytes());
    // The window time is ours and the store query is the baseline.
    bench::PrintBenchLine("rights-window", show, query);
    window.hide();
    // The facility is closed before the root holding it is removed.
    site.files.CloseFacility(true);
    fs::remove_all(root);
    return 0;
}
