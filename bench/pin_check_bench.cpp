// The duplicate PIN check over 100,000 people's PINs, beside SQLite sorting the same values
// (ORDER BY on a table holding only them, every row read out).

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BenchLine.h"
#include "base/Facility.h"
#include "model/PinRules.h"
#include "platform/Clock.h"
#include "platform/TextUtil.h"
#include "store/CredentialQueries.h"
#include "store/DBConnection.h"
#include "store/Schema.h"

using namespace tessera;
using bench::Seconds;
namespace fs = std::filesystem;

namespace {

// Not const, because main may replace it.
int kPins = 100000;  // the second argument sets another size

// Five to eight digits without a leading zero: some equal, some the trailing digits of others.
std::vector<std::string> MakePins() {
    // The fixed seed makes every run produce the same PINs, so timings compare across runs.
    std::mt19937 random(25);
    std::vector<std::string> pins;
    for (int i = 0; i < kPins; ++i) {
        const int length = std::uniform_int_distribution<int>(5, 8)(random);
        // The first digit is '1' plus 0 to 8, which is 1 to 9. The digits that follow run 0 to 9
        // until the drawn length of 5 to 8 is reached.
        std::string pin(1,
                        static_cast<char>('1' + std::uniform_int_distribution<int>(0, 8)(random)));
        while (static_cast<int>(pin.size()) < length)
            pin += static_cast<char>('0' + std::uniform_int_distribution<int>(0, 9)(random));
        pins.push_back(pin);
    }
    return pins;
}

void FillPeople(SQLite::Database& db, const std::vector<std::string>& pins) {
    // All rows go in one transaction, which commits only at the end.
    SQLite::Transaction transaction(db);
    SQLite::Statement person(db, "INSERT INTO tblUser (LastName, FirstName) VALUES (?, 'Held')");
    SQLite::Statement pin(db,
                          "INSERT INTO Credential (CredFunction, CredValue, CredPlusPin, "
                          "CredOwnersUID, CredType, CredOther, CredName) "
                          "VALUES (1, ?, '', ?, 1, '', ' ')");
    for (std::size_t i = 0; i < pins.size(); ++i) {
        person.bind(1, "Held" + std::to_string(i));
        person.exec();
        // Each statement is reset after it runs, so it can be bound and run again.
        person.reset();
        pin.bind(1, pins[i]);
        // This is the rowid of the person inserted just above. It must be read before the
        // credential insert, which would replace it.
        pin.bind(2, static_cast<std::int64_t>(db.getLastInsertRowid()));
        pin.exec();
        pin.reset();
    }
    transaction.commit();
}

// The baseline uses a database file of its own, holding only the PIN values.
double TimeSqliteSort(const fs::path& root, const std::vector<std::string>& pins) {
    SQLite::Database db((root / "sorted.db").string(),
                        SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE t (value TEXT)");
    SQLite::Transaction transaction(db);
    SQLite::Statement insert(db, "INSERT INTO t VALUES (?)");
    for (const std::string& pin : pins) {
        insert.bind(1, pin);
        insert.exec();
        insert.reset();
    }
    transaction.commit();
    std::vector<std::string> sorted;
    // Only the sorted query and the copying out of its values are timed. The table fill is left
    // out.
    const double seconds = Seconds([&] {
        SQLite::Statement query(db, "SELECT value FROM t ORDER BY value");
        while (query.executeStep()) sorted.push_back(query.getColumn(0).getString());
    });
    std::printf("%-34s %.3f s (%zu values)\n", "sqlite ORDER BY of the PINs:", seconds,
                sorted.size());
    return seconds;
}

// Each call builds a fresh facility under the shared root, named Plain or Keypad. The keypad flag
// is set after the database is created and before the connection opens.
double TimeCheck(const fs::path& root, const std::vector<std::string>& pins, bool keypad) {
    SystemClock clock;
    clsFacility facility(RootPaths(root), clock);
    facility.FacilityName = keypad ? "Keypad" : "Plain";
    CreateFacilityDatabase(facility.WorkingFacilityNameAndPath(), facility.FacilityName, 1, clock);
    facility.SixDigitKeypadInUse = keypad;
    clsDBConnection connection(facility);
    connection.OpenConnection(facility.WorkingFacilityNameAndPath());
    FillPeople(connection.Database(), pins);
    std::vector<PinValue> read;
    // The reading of the PINs is timed and printed apart from the full check.
    const double reading = Seconds([&] { GetPinValues(connection, read); });
    std::printf("%-34s %.3f s\n", "  of which reading the PINs:", reading);
    std::vector<PinConflict> conflicts;
    const double seconds = Seconds([&] { FindPinConflicts(connection, conflicts); });
    std::printf("%-34s %.3f s (%zu conflicting pairs)\n",
                keypad ? "check, six-button keypads:" : "check:", seconds, conflicts.size());
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path root =
        argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "tessera-bench-pin-check";
    // If the size argument does not parse, the default size is kept.
    if (argc > 2) kPins = ParseInteger<int>(argv[2]).value_or(kPins);
    fs::remove_all(root);
    fs::create_directories(root);
    const std::vector<std::string> pins = MakePins();
    const double sorted = TimeSqliteSort(root, pins);
    // Only the plain check is compared with the sort. The keypad check's time is printed but not
    // used in the ratio.
    const double plain = TimeCheck(root, pins, false);
    TimeCheck(root, pins, true);
    // For example, a sort of 0.100 s and a check of 0.250 s print 2.5x.
    std::printf("check / sqlite ORDER BY: %.1fx   (target: at most 3x)\n", plain / sorted);
    bench::PrintBenchLine("pin check", plain, sorted);
    fs::remove_all(root);
    return 0;
}
