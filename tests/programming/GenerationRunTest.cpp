/*
 * Tests the generation run that writes door program files, their user lists and Capindex.ndx into
 * the facility's Export folder, and the staging folder whose set replaces it. The fixture seeds
 * one user with a PIN credential and builds doors through GiveDoorLockType and SaveDevice. It
 * reads and rewrites folders as maps from file name to bytes, so whole sets compare in one
 * expectation. Staged() leaves the disk as a run stopped before its swap would: the older set is
 * in Export and the newer one is staged beside it. Other tests cover the QUIP door limit,
 * cancelling between doors, a missing transfer tool and resolving audit trails from saved user
 * lists.
 */
#include <fstream>
#include <functional>
#include <map>

#include "audit/AuditCollection.h"
#include "audit/TransferTool.h"
#include "catalog/DeviceTypes.h"
#include "catalog/DoorLockType.h"
#include "platform/StagedFiles.h"
#include "programming/CapIndexFile.h"
#include "programming/DoorProgramFile.h"
#include "programming/GenerationRun.h"
#include "sim/AuditTrails.h"
#include "store/StoreFixture.h"

namespace tessera {
namespace {

class GenerationRunTest : public test::StoreFixture {
protected:
    // Export must exist before any run writes into it. The Access rows below use UserNumber 1 and
    // CredNumber 1, so they rely on this user and this credential being the first rows added to
    // the fresh store.
    GenerationRunTest() {
        facility.FaciltyNumber = 1;
        std::filesystem::create_directories(root.path() / "Export");
        Exec("INSERT INTO tblUser (FirstName, LastName) VALUES ('Grace', 'Hopper')");
        Exec(
            "INSERT INTO Credential (CredName, CredOwnersUID, CredType, CredValue, CredFunction) VALUES ('PIN', 1, 1, '4821', 1)");
    }
    // Lets GiveDoorLockType fill the type's property string, credential support and capacity, then
    // copies them onto a device stamped with the fixture clock. Returns the ID that SaveDevice set
    // on the record.
    std::int32_t Door(const std::string& name, std::int32_t type) {
        DoorLockFields fields;
        GiveDoorLockType(fields, type, true, clsDeviceTypes(), facility);
        DeviceRecord door;
        door.Name = name;
        door.DevType = type;
        door.PropertyString = fields.PropertyString;
        door.CredentialSupport = fields.CredentialSupport;
        door.UserCapacity = fields.UserCapacity;
        door.LastModified = clock.Now();
        EXPECT_EQ(doorStore.SaveDevice(door), kSuccess);
        return door.ID;
    }
    bool Exists(const std::string& name) const {
        return std::filesystem::exists(root.path() / "Export" / name);
    }
    std::filesystem::path Export() const { return root.path() / "Export"; }
    // The regular files of a folder by name, with their bytes.
    static std::map<std::string, std::string> Files(const std::filesystem::path& folder) {
        std::map<std::string, std::string> files;
        for (const auto& item : std::filesystem::directory_iterator(folder)) {
            if (item.is_regular_file())
                files[item.path().filename().string()] = ReadBytes(item.path());
        }
        return files;
    }
    // Binary mode keeps CRLF line ends intact, so file contents compare byte for byte with the
    // expected strings.
    static std::string ReadBytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Creates the folder first, then overwrites each named file with its bytes; files in the
    // folder that are not in the map are left as they are.
    static void Put(const std::filesystem::path& folder,
                    const std::map<std::string, std::string>& files) {
        std::filesystem::create_directories(folder);
        for (const auto& [name, bytes] : files) {
            std::ofstream(folder / name, std::ios::binary) << bytes;
        }
    }
    // An old set (Lobby) in the export folder and a newer one (Lobby and Yard) staged beside it,
    // as a run stopped before swapping leaves them.
    std::pair<std::map<std::string, std::string>, std::map<std::string, std::string>> Staged() {
        // Only Lobby gets an access right, so the first run exports Lobby alone and the second run
        // exports Lobby and Yard.
        const std::int32_t lobby = Door("Lobby", kQMLock);
        const std::int32_t yard = Door("Yard", kQMLock);
        Exec("INSERT INTO Access (DoorNumber, UserNumber, CredNumber) VALUES (" +
             std::to_string(lobby) + ", 1, 1)");
        ExportTouredDoorFiles(connection, ui, {lobby});
        const auto before = Files(Export());
        // Moves the clock one hour on (1/24 of an OLE day), so the second run's files carry
        // another stamp and the two sets are sure to differ.
        clock.Set(clock.Now() + 1.0 / 24);
        ExportTouredDoorFiles(connection, ui, {lobby, yard});
        const auto after = Files(Export());
        // Takes the second set out of Export and puts the first set back, then writes the second
        // set into the staging folder.
        for (const auto& [name, bytes] : after) std::filesystem::remove(Export() / name);
        Put(Export(), before);
        Put(StagingFolder(Export()), after);
        return {before, after};
    }
};

TEST_F(GenerationRunTest, DoorsWithRightsAreWrittenIndexedAndMarkedExported) {
    const std::int32_t lobby = Door("Lobby", kQMLock);
    Exec("INSERT INTO Access (DoorNumber, UserNumber, CredNumber) VALUES (" +
         std::to_string(lobby) + ", 1, 1)");
    const auto result = ExportTouredDoorFiles(connection, ui, {lobby});
    // One door file plus the index.
    ASSERT_EQ(result.filesWritten.size(), 2u);
    EXPECT_TRUE(Exists("00100100.D01"));
    EXPECT_TRUE(Exists("Capindex.ndx"));
    // An exact equality holds because the fixture clock does not move unless a test sets it.
    EXPECT_EQ(ScalarDouble("SELECT LastExported FROM Door"), clock.Now());
    EXPECT_EQ(
        Count(
            "SELECT UserList = ' ;Hopper, Grace;' FROM ExportedUsers WHERE DoorFile = '00100100.D01'"),
        1);

    // A second run an hour later checks that the saved list for the door file replaces the earlier
    // one.
    clock.Set(clock.Now() + 1.0 / 24);
    ExportTouredDoorFiles(connection, ui, {lobby});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ExportedUsers"), 1);  // only the newest list is kept
    const std::string log = root.Read("LogFiles/" + facility.LogFileName);
    // Each expected log line is searched for on its own, so the test fails naming any line that is
    // missing.
    for (const char* line : {"<<<<< ExportTouredDoorFiles Initiated >>>>>",
                             "frmExportProgram.ExportTouredDoorFiles: 1 Doors Selected to Export",
                             "frmExportProgram.CreateDoorFile: Door File Written",
                             "frmExportProgram.ExportTouredDoorFiles: Capindex.ndx Written",
                             "<<<<< ExportTouredDoorFiles Completed >>>>>"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
}

// Tarnex doors with no Access rows are refused. When every door is refused, nothing is written and
// the stale index is removed as well.
TEST_F(GenerationRunTest, ARunWhereEveryDoorFailsLeavesNoIndex) {
    const std::int32_t a = Door("VaultA", kTarnexLock);
    const std::int32_t b = Door("VaultB", kTarnexLock);
    root.Write("Export/Capindex.ndx", "old index\r\n");
    const auto result = ExportTouredDoorFiles(connection, ui, {a, b});
    EXPECT_TRUE(result.filesWritten.empty());
    EXPECT_FALSE(Exists("Capindex.ndx"));
    // All the refused doors are named in a single message, one per CRLF-separated line.
    EXPECT_EQ(
        ui.shown().back(),
        (ScriptedUi::Shown{
            "Critical Information",
            "The following Tarnex door(s) have no Access Rights and cannot be exported\r\nVaultA\r\nVaultB"}));
}

// 150 doors: all of them are preselected without the programmer, and only 100 with UseQUIP set.
TEST_F(GenerationRunTest, WithTheProgrammerAtMostAHundredDoorsArePreselected) {
    for (int i = 0; i < 150; ++i) Door("Door" + std::to_string(i), kQMLock);
    EXPECT_EQ(PreselectedDoors(connection, ui).size(), 150u);
    facility.UseQUIP = true;
    EXPECT_EQ(PreselectedDoors(connection, ui).size(), 100u);
    // rfind at position 0 checks only that the message starts with this sentence.
    EXPECT_EQ(ui.shown().back().text.rfind(
                  "The first 100 doors have been pre-selected for programming.", 0),
              0u);
}

// The limit is inclusive and only applies with UseQUIP: 101 passes without it, 100 passes with it
// and shows nothing, and 101 is refused with a message.
TEST_F(GenerationRunTest, WithTheProgrammerAHundredAndFirstDoorIsRefused) {
    EXPECT_TRUE(WithinQuipDoorLimit(facility, ui, 101));
    facility.UseQUIP = true;
    EXPECT_TRUE(WithinQuipDoorLimit(facility, ui, 100));
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_FALSE(WithinQuipDoorLimit(facility, ui, 101));
    EXPECT_EQ(
        ui.shown().back(),
        (ScriptedUi::Shown{"QUIP Door Limit Exceeded!",
                           "Up to 100 doors may be selected when using the QUIP programmer"}));
}

// Cancels as soon as the first door is announced, as a click during that door would.
class CancelAfterFirstDoorUi : public ScriptedUi {
public:
    // Passes the progress on first, then raises the cancel flag, so the run finds it set before it
    // begins the next door.
    void Progress(const std::string& text, double fraction) override {
        ScriptedUi::Progress(text, fraction);
        SetCancelRequested(true);
    }
};

TEST_F(GenerationRunTest, ACancelStopsBetweenDoorsAndIndexesOnlyTheWrittenFiles) {
    const std::int32_t first = Door("Lobby", kQMLock);
    Door("Yard", kQMLock);
    CancelAfterFirstDoorUi cancelling;
    // first + 1 assumes Yard received the next ID. Only Lobby's file is written, yet the index is
    // still produced and lists Lobby alone.
    const auto result = ExportTouredDoorFiles(connection, cancelling, {first, first + 1});
    ASSERT_EQ(result.filesWritten.size(), 2u);
    EXPECT_EQ(result.filesWritten[0].filename(), "00100100.D01");
    EXPECT_EQ(result.filesWritten[1].filename(), "Capindex.ndx");
    EXPECT_FALSE(Exists("00100100.D02"));
    const std::string index = root.Read("Export/Capindex.ndx");
    EXPECT_NE(index.find(";Lobby;"), std::string::npos);
    EXPECT_EQ(index.find(";Yard;"), std::string::npos);
}

// Lobby holds a right and gets a U01 list: a program date stamp line, then the list line. The
// Palmgate door is written as an E02 file and gets no list.
TEST_F(GenerationRunTest, EachUserListIsWrittenBesideItsDoorFile) {
    const std::int32_t lobby = Door("Lobby", kQMLock);
    const std::int32_t closet = Door("Closet", kPalmgateQM);
    Exec("INSERT INTO Access (DoorNumber, UserNumber, CredNumber) VALUES (" +
         std::to_string(lobby) + ", 1, 1)");
    ExportTouredDoorFiles(connection, ui, {lobby, closet});
    EXPECT_EQ(root.Read("Export/00100100.U01"),
              ProgramDateStamp(clock.Now()) + "\r\n ;Hopper, Grace;\r\n");
    EXPECT_TRUE(Exists("00100100.E02"));
    EXPECT_FALSE(Exists("00100100.U02"));  // a controller file has no user list
    // A run that completes leaves no staging folder behind.
    EXPECT_FALSE(Exists(kStagingFolderName));
}

TEST_F(GenerationRunTest, AMissingTransferToolIsNamedWithWhereToChooseIt) {
    // With warnings off, the missing-tool message is the last one shown.
    facility.UseWarnings = false;
    // Points the tool at a file that is never created, so StartFerry must refuse to start.
    facility.TransferTool = (Export() / "Ferry.exe").string();
    EXPECT_FALSE(StartFerry(facility, ui, {Export(), std::nullopt, "m", false}));
    EXPECT_EQ(ui.shown().back(),
              (ScriptedUi::Shown{"Operation Canceled",
                                 "Ferry program file not found in application folder. It was "
                                 "looked for at " +
                                     facility.TransferTool +
                                     ". Choose the transfer tool under Settings > Program "
                                     "Settings (Programming)."}));
}

// After the journal half the files are moved; whoever reads the folder next completes the set.
TEST_F(GenerationRunTest, AnInterruptedSwapIsCompletedByTheNextReaderOfTheFolder) {
    // /bin/true exits at once, so the transfer start succeeds without touching the folder.
    facility.TransferTool = "/bin/true";
    const std::vector<std::pair<const char*, std::function<void()>>> readers{
        {"collection", [this] { StoreAudits(connection, ui); }},
        {"transfer",
         [this] {
             EXPECT_TRUE(StartFerry(facility, ui, {Export(), std::nullopt, "m", false}));
         }},
        {"generation", [this] { ExportTouredDoorFiles(connection, ui, {}); }},
    };
    // Each reader starts from an empty Export folder and an empty Door table, then builds the same
    // interrupted swap.
    for (const auto& [reader, read] : readers) {
        SCOPED_TRACE(reader);
        std::filesystem::remove_all(Export());
        Exec("DELETE FROM Door");
        const auto [before, after] = Staged();
        // The journal lists five moves, with the index last.
        const auto moves = WriteStagingJournal(Export(), kCapIndexFileName);
        ASSERT_EQ(moves.size(), 5u);
        EXPECT_EQ(moves.back(), kCapIndexFileName);
        // Moves the first 2 of the 5 files by hand (integer half), as a crash partway through the
        // swap would.
        for (std::size_t i = 0; i < moves.size() / 2; ++i)
            std::filesystem::rename(StagingFolder(Export()) / moves[i], Export() / moves[i]);
        read();
        auto files = Files(Export());
        // The generation run is given no doors, so the expected index is put back to compare the
        // rest of the set.
        if (std::string(reader) == "generation") {
            // A run without doors drops the index, as it names no file of its own.
            EXPECT_EQ(files.count(kCapIndexFileName), 0u);
            files[kCapIndexFileName] = after.at(kCapIndexFileName);
        }
        // The transfer start may leave Ferry.log, which is not part of the set; erase does nothing
        // when the file is absent.
        files.erase("Ferry.log");
        // The folder must end up holding exactly the staged set, whichever reader ran first.
        EXPECT_EQ(files, after);
        EXPECT_FALSE(Exists(kStagingFolderName));
    }
}

// With no journal, StoreAudits discards the staged set and the old set stays as it was.
TEST_F(GenerationRunTest, ASetStagedWithoutItsJournalIsDroppedAndTheOldSetStays) {
    const auto [before, after] = Staged();
    EXPECT_NE(before, after);
    StoreAudits(connection, ui);
    EXPECT_EQ(Files(Export()), before);
    EXPECT_FALSE(Exists(kStagingFolderName));
}

TEST_F(GenerationRunTest, AfterTheUserListsAreLostTheAuditTrailIsResolvedFromTheSideFile) {
    // Fixes the clock at 10:15:27, so the trail header written below (10:15:00) matches this run's
    // stamp.
    clock.Set(ToOleDate({2005, 3, 4, 10, 15, 27}));
    const std::int32_t lobby = Door("Lobby", kQMLock);
    Exec("INSERT INTO Access (DoorNumber, UserNumber, CredNumber) VALUES (" +
         std::to_string(lobby) + ", 1, 1)");
    ExportTouredDoorFiles(connection, ui, {lobby});
    Exec("DELETE FROM ExportedUsers");  // the working copy was dropped after a crash
    // Pads the event text to 36 characters, the width the trail record uses between the user field
    // and the time.
    std::string event = "User# 1";
    event.resize(36, ' ');
    // A minimal trail beside the run's files: a header with its date, seven filler lines and one
    // event record.
    root.Write("Export/00100100.A01",
               "Audit Trail   03/04/2005 10:15:00\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n0001" +
                   event + "10:20:30 AM 03/04/2005\r\n");
    StoreAudits(connection, ui);
    // The name can only come from the U01 side file, since ExportedUsers was emptied. The list is
    // also written back to the table, and no missing-record message is shown.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Audits WHERE AuName = 'Hopper, Grace'"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ExportedUsers WHERE UserList = ' ;Hopper, Grace;'"), 1);
    EXPECT_TRUE(ui.shown().empty() || ui.shown().back().title != "Export Record Missing");
}

// Two runs within a minute give their lists the same stamp. The lock's trail names the slots of
// the door file it got, the later run's: with the list beside it, and without.
TEST_F(GenerationRunTest, ATrailIsResolvedWithTheListOfTheLaterRunOfTheSameMinute) {
    // A second user and PIN credential, so they are added as ID 2.
    Exec("INSERT INTO tblUser (FirstName, LastName) VALUES ('Ada', 'Lovelace')");
    Exec(
        "INSERT INTO Credential (CredName, CredOwnersUID, CredType, CredValue, CredFunction) "
        "VALUES ('PIN', 2, 1, '5930', 1)");
    const std::int32_t lobby = Door("Lobby", kQMLock);
    // Grants credentials 1 and 2, so the first run's list holds Grace and Ada.
    for (const int credential : {1, 2}) {
        Exec("INSERT INTO Access (DoorNumber, UserNumber, CredNumber) VALUES (" +
             std::to_string(lobby) + ", " + std::to_string(credential) + ", " +
             std::to_string(credential) + ")");
    }
    clock.Set(ToOleDate({2026, 12, 12, 10, 30, 5}));
    ExportTouredDoorFiles(connection, ui, {lobby});
    Exec("DELETE FROM Access WHERE CredNumber = 1");  // Ada moves up to slot 1
    // 35 seconds after the first run, in the same minute, so both lists carry the same stamp.
    clock.Set(ToOleDate({2026, 12, 12, 10, 30, 40}));
    ExportTouredDoorFiles(connection, ui, {lobby});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ExportedUsers"), 1);

    const std::vector<std::string> trail{"Lovelace, Ada", "Lovelace, Ada", "Lovelace, Ada",
                                         "Door Forced Open"};
    // Reads the files as the lock received them, from the later run.
    const auto programmed = sim::ReadExport(Export());
    // The expected names are Ada's alone, whether they are read from U01 or from the facility's
    // list.
    for (const bool sideFileKept : {true, false}) {
        SCOPED_TRACE(sideFileKept ? "list beside the door file" : "list of the facility only");
        Exec("DELETE FROM Audits");
        if (!sideFileKept) std::filesystem::remove(Export() / "00100100.U01");
        // Writes unresolved trails for the programmed files. StoreAudits must then name Ada for
        // each user event and keep the forced-open event as it is.
        sim::WriteUnresolvedTrails(Export(), programmed, {4, false, 1796000000});
        StoreAudits(connection, ui);
        std::vector<std::string> names;
        SQLite::Statement query(db(), "SELECT AuName FROM Audits ORDER BY AuDate");
        while (query.executeStep()) names.push_back(query.getColumn(0).getString());
        EXPECT_EQ(names, trail);
    }
}

TEST_F(GenerationRunTest, NoDoorsAtAll) {
    // With no doors defined, the preselection is empty and a message asks for doors to be defined
    // first.
    EXPECT_TRUE(PreselectedDoors(connection, ui).empty());
    EXPECT_EQ(ui.shown().back(),
              (ScriptedUi::Shown{"No Doors Found", "Define doors before attempting to program"}));
}

}  // namespace
}  // namespace tessera
