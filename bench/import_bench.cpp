// The user import of 100,000 records (first name, last name, PIN, card) into an empty facility
// and into one that already holds 100,000 people with PINs, beside the sqlite3 shell's .import
// of the same file into a bare table.

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "BenchLine.h"
#include "base/Facility.h"
#include "import/UserImport.h"
#include "platform/Clock.h"
#include "platform/ProcessRunner.h"
#include "platform/TextUtil.h"
#include "store/DBConnection.h"
#include "store/Schema.h"
#include "testing/ScriptedUi.h"

using namespace tessera;
using bench::Seconds;
namespace fs = std::filesystem;

namespace {

// Not constant: main may replace it before any file or facility is built, and every function below
// reads it.
int kRecords = 100000;  // the second argument sets another size
// Layout handed to ImportUsers. Its last four fields name the columns in the order WriteImportFile
// writes them.
const char* const kLayout = "bench;44;1;0;0;0;First Name;Last Name;PIN;Card";

class QuietUi : public ScriptedUi {
public:
    void Progress(const std::string&, double) override {}
};

// Seven-digit PINs that differ, and 16-digit cards.
void WriteImportFile(const fs::path& file) {
    std::ofstream out(file);
    char line[96];
    for (int i = 0; i < kRecords; ++i) {
        // Record 3 becomes First3,Last3,1000021,0000000000000003. The PIN 1000000 + 7 * i stays
        // seven digits while i is below 1,285,715.
        std::snprintf(line, sizeof line, "First%d,Last%d,%d,%016d\n", i, i, 1000000 + 7 * i, i);
        out << line;
    }
}

// People whose eight-digit PINs end in none of the imported ones, with cards of their own.
void FillPeople(SQLite::Database& db) {
    // Every person goes in one transaction; without the commit, the Transaction destructor rolls
    // them back.
    SQLite::Transaction transaction(db);
    SQLite::Statement person(db, "INSERT INTO tblUser (LastName, FirstName) VALUES (?, 'Held')");
    SQLite::Statement pin(db,
                          "INSERT INTO Credential (CredFunction, CredValue, CredPlusPin, "
                          "CredOwnersUID, CredType, CredOther, CredName) "
                          "VALUES (1, ?, '', ?, 1, '', ' ')");
    for (int i = 0; i < kRecords; ++i) {
        person.bind(1, "Held" + std::to_string(i));
        person.exec();
        person.reset();
        // The PIN is 25000000 + i, for example 25000042 for i = 42.
        pin.bind(1, std::to_string(25000000 + i));
        // The owner is the person row just inserted, so this read must follow the person insert
        // and come before the PIN insert.
        pin.bind(2, static_cast<std::int64_t>(db.getLastInsertRowid()));
        pin.exec();
        pin.reset();
    }
    transaction.commit();
}

// A new facility, empty or holding 100,000 people, open on connection.
struct BenchFacility {
    // Members are built in declaration order, and facility is handed clock, so clock must stay
    // declared before facility.
    BenchFacility(const fs::path& root, const std::string& name, bool prefilled)
        : facility(RootPaths(root), clock), connection(facility) {
        // The name is set before the database is created at the working path. The four names
        // ImportEmpty, ImportFull, DirectEmpty and DirectFull keep each run's facility apart under
        // one root.
        facility.FacilityName = name + (prefilled ? "Full" : "Empty");
        CreateFacilityDatabase(facility.WorkingFacilityNameAndPath(), facility.FacilityName, 1,
                               clock);
        connection.OpenConnection(facility.WorkingFacilityNameAndPath());
        // The held people are added here, during construction, so they fall outside every caller's
        // timing.
        if (prefilled) FillPeople(connection.Database());
    }

    SystemClock clock;
    clsFacility facility;
    clsDBConnection connection;
};

// Only ImportUsers is timed; building and filling the facility are not.
double TimeImport(const fs::path& root, const fs::path& file, bool prefilled) {
    BenchFacility site(root, "Import", prefilled);
    clsDBConnection& connection = site.connection;
    QuietUi ui;
    ImportOutcome outcome;
    const double seconds =
        Seconds([&] { outcome = ImportUsers(ui, connection, kLayout, file, root / "errors.txt"); });
    std::printf("%-34s %.2f s (%d imported, %d problems)\n",
                prefilled ? "import, 100,000 people held:" : "import, empty facility:", seconds,
                outcome.Imported, outcome.Problems);
    return seconds;
}

// The rows an import must write for each record (the person, the PIN and the card, and a
// history row for each credential) inserted directly, without any rule, in the same batches,
// into a facility like the import's: the least any import of this file into it can cost.
double TimeDirectRows(const fs::path& root, bool prefilled) {
    BenchFacility site(root, "Direct", prefilled);
    SQLite::Database& db = site.connection.Database();
    SQLite::Statement person(db, "INSERT INTO tblUser (FirstName, LastName) VALUES (?, ?)");
    SQLite::Statement credential(db,
                                 "INSERT INTO Credential (CredFunction, CredValue, CredPlusPin, "
                                 "CredOwnersUID, CredType, CredOther, CredName) "
                                 "VALUES (1, ?, '', ?, ?, '', ' ')");
    SQLite::Statement history(db,
                              "INSERT INTO CredentialHistory (ch_CredID, ch_PlusPin, "
                              "ch_Function, ch_CredType, ch_CredValue, ch_OwnerID, "
                              "ch_OwnerName, ch_Date) VALUES (?, '', 1, ?, ?, ?, ?, 46000)");
    // Resetting after each run lets the prepared statement be bound for the next row.
    const auto insert = [](SQLite::Statement& statement) {
        statement.exec();
        statement.reset();
    };
    const double seconds = Seconds([&] {
        // Writes batches of 1,000 records per transaction, with the last batch stopping at
        // kRecords. For example, 2,500 records run as 0-999, 1000-1999 and 2000-2499.
        for (int batch = 0; batch < kRecords; batch += 1000) {
            SQLite::Transaction transaction(db);
            for (int i = batch; i < std::min(kRecords, batch + 1000); ++i) {
                const std::string first = "First" + std::to_string(i);
                const std::string last = "Last" + std::to_string(i);
                person.bind(1, first);
                person.bind(2, last);
                insert(person);
                // Read right after the person insert, since both credentials need this owner.
                const std::int64_t owner = db.getLastInsertRowid();
                // Type 1 carries the record's PIN and type 2 its card number, left unpadded here.
                const std::pair<int, std::string> credentials[] = {
                    {1, std::to_string(1000000 + 7 * i)}, {2, std::to_string(i)}};
                for (const auto& [type, value] : credentials) {
                    credential.bind(1, value);
                    credential.bind(2, owner);
                    credential.bind(3, type);
                    insert(credential);
                    // The history row points at the credential just inserted, so it must follow
                    // that insert.
                    history.bind(1, db.getLastInsertRowid());
                    history.bind(2, type);
                    history.bind(3, value);
                    history.bind(4, owner);
                    // The owner name is written as "Last, First".
                    history.bind(5, last + ", " + first);
                    insert(history);
                }
            }
            transaction.commit();
        }
    });
    std::printf(
        "%-34s %.2f s\n",
        prefilled ? "  written directly, people held:" : "  written directly, empty:", seconds);
    return seconds;
}

double TimeShellImport(const fs::path& root, const fs::path& file) {
    const fs::path db = root / "raw.db";
    const double seconds = Seconds([&] {
        const auto status = RunAndWait("/usr/bin/sqlite3",
                                       {db.string(), "CREATE TABLE t (first, last, pin, card)",
                                        ".mode csv", ".import \"" + file.string() + "\" t"},
                                       root);
        // A failed shell run is reported, but its time is still returned.
        if (status != 0) std::fprintf(stderr, "sqlite3 shell failed\n");
    });
    std::printf("%-34s %.2f s\n", "sqlite3 shell .import:", seconds);
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path root =
        argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "tessera-bench-import";
    // The record count must be set here, before the file is written and any facility is filled.
    if (argc > 2) kRecords = ParseInteger<int>(argv[2]).value_or(kRecords);
    fs::remove_all(root);
    // The root must exist before the import file is written into it.
    fs::create_directories(root);
    const fs::path file = root / "people.txt";
    WriteImportFile(file);
    // Each of the five timings builds its own database under root; only the import file is shared.
    const double raw = TimeShellImport(root, file);
    const double empty = TimeImport(root, file, false);
    const double full = TimeImport(root, file, true);
    const double direct = TimeDirectRows(root, false);
    const double directFull = TimeDirectRows(root, true);
    // Ratios of the two imports to the bare shell import.
    std::printf("empty / raw: %.1fx   held / raw: %.1fx   (target: at most 5x)\n", empty / raw,
                full / raw);
    // Each import is also compared with direct writes into a facility of the same kind, empty or
    // held.
    std::printf(
        "rows written directly / raw: %.1fx   empty / written directly: %.2fx   "
        "held / written directly: %.2fx   (target: at most 1.5x)\n",
        direct / raw, empty / direct, full / directFull);
    // The summary line sets the import into the held facility against the shell.
    bench::PrintBenchLine("import", full, raw);
    fs::remove_all(root);
    return 0;
}
