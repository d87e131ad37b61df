// The people window on a facility of 50,000 people: its first full paint and one keystroke in
// its search box, beside the store query that lists the same people.

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "BenchLine.h"
#include "BenchSite.h"
#include "gui/frmPeople.h"
#include "model/People.h"
#include "store/PeopleStore.h"
#include "testing/ScriptedUi.h"

using namespace tessera;
using bench::Seconds;
namespace fs = std::filesystem;

namespace {

constexpr int kPeople = 50000;

void FillPeople(SQLite::Database& db) {
    // All 50,000 inserts run in one transaction.
    db.exec("BEGIN");
    // The recursive query counts i from 1 to kPeople. Each last name comes from (i * 7919) %
    // kPeople, so names are not in insertion order: i = 1 gives Person07919, i = 2 gives
    // Person15838, and i = 50000 gives Person00000. The group cycles through 40 values.
    db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(kPeople) +
            ") INSERT INTO tblUser (LastName, FirstName, \"Group\", Address1) "
            "SELECT printf('Person%05d', (i * 7919) % " +
            std::to_string(kPeople) + "), 'Kim', 'Group ' || (i % 40), i || ' High Street' FROM n");
    db.exec("COMMIT");
}

}  // namespace

int main(int argc, char** argv) {
    // The zero last argument keeps a platform the caller already set; it must be set before the
    // QApplication exists.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    const fs::path root =
        argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "tessera-bench-people";
    // Any earlier run's root is cleared, so the site starts from an empty folder.
    fs::remove_all(root);
    SystemClock clock;
    ScriptedUi ui;
    bench::BenchSite site(root, clock, ui, "Bench");
    clsFacility& facility = site.facility;
    clsDBConnection& connection = site.connection;
    FacilityFiles& files = site.files;
    FillPeople(connection.Database());

    std::vector<PeopleListRow> rows;
    // This store query is the baseline that the window's paint is compared with.
    const double query = Seconds([&] {
        bench::Require(PeopleStore(connection).GetPeopleList(rows, clsPeople::kByName),
                       "GetPeopleList");
    });
    std::unique_ptr<gui::frmPeople> window;
    const double paint = Seconds([&] {
        window = std::make_unique<gui::frmPeople>(facility, connection, ui);
        window->resize(900, 700);
        window->show();
        // grab() renders the window, so the full first paint falls inside the timed span.
        window->grab();
    });
    auto* search = window->findChild<QLineEdit*>("txtSearch");
    auto* table = window->findChild<QTableView*>("tblPeople");
    const double keystroke = Seconds([&] {
        // Inserting into the line edit changes its text, and the grab that follows adds the
        // repaint to the keystroke's time.
        search->insert("7");
        window->grab();
    });
    // The table's row count is read after the filter has run.
    std::printf("people: %d (listed %zu, after the keystroke %d)\n", kPeople, rows.size(),
                table->model()->rowCount());
    std::printf("store query listing them:    %.3f s\n", query);
    std::printf("window's first full paint:   %.3f s (%.2fx the query; target 2x)\n", paint,
                paint / query);
    std::printf("one keystroke's filtering:   %.1f ms (target 50 ms)\n", keystroke * 1000);
    bench::PrintBenchLine("people-window", paint, query);
    // The window is destroyed before the facility it was built on is closed and its files removed.
    window.reset();
    files.CloseFacility(true);
    fs::remove_all(root);
    return 0;
}
