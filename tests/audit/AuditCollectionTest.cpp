// Collecting audit files into a facility: resolution, duplicates, the audit array file, the
// Palmgate QM and Tarnex files.

#include <fstream>
#include <functional>

#include "audit/AuditArrayFile.h"
#include "audit/AuditCollection.h"
#include "audit/AuditFileNames.h"
#include "audit/AuditMask.h"
#include "audit/AuditProcessor.h"
#include "audit/CollectedAudits.h"
#include "audit/MonitorEvents.h"
#include "base/HandEventTexts.h"
#include "monitor/MonitorFixture.h"
#include "platform/Files.h"
#include "store/Schema.h"
#include "store/StoreFixture.h"
#include "store/TarnexGlobalIds.h"

namespace tessera {
namespace {

// Pads or cuts the text to 36 columns and puts "0001" before it. For example, "User# 2" gains 29
// blanks before the date and the CRLF.
std::string EventLine(std::string text, const std::string& date) {
    text.resize(36, ' ');
    return "0001" + text + date + "\r\n";
}

// The log's messages that contain text, without their date and time.
std::vector<std::string> LoggedWith(const clsFacility& facility, const std::string& text) {
    // Keeps what follows the second space of each matching line. A line with no second space gives
    // npos + 1, which is 0, so the whole line is kept.
    std::ifstream file(facility.LogFileWithPath());
    std::vector<std::string> messages;
    for (std::string line; std::getline(file, line);) {
        if (line.find(text) == std::string::npos) continue;
        const auto time = line.find(' ');
        messages.push_back(line.substr(line.find(' ', time + 1) + 1));
    }
    return messages;
}

// Runs collection against a store with a facility numbered 3, reading files from the root's Export
// folder.
class AuditCollectionTest : public test::StoreFixture {
protected:
    AuditCollectionTest() {
        // The number 3 names the array file "AuditArr.003" and the folder "Collected/003".
        facility.FaciltyNumber = 3;
        facility.ExportSetting = 3;  // the root's Export folder
        // The folder is created up front so the tests can write files into it before collecting.
        std::filesystem::create_directories(facility.ExportPath());
    }

    // An unresolved file answering the door file generated at 10:15 on 3/4/2005.
    void WriteUnresolved(const std::string& name, const std::string& events) {
        root.Write(
            "Export/" + name,
            "Audit Trail   03/04/2005 10:15:00\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n" + events);
    }
    void SaveUserList(const std::string& doorFile, const std::string& list) {
        // The list is saved at the same 10:15 stamp the unresolved file's header gives, which is
        // how the two are matched.
        ASSERT_EQ(exportedUserStore.SaveExportedUserEntry(doorFile,
                                                          ToOleDate({2005, 3, 4, 10, 15, 0}), list),
                  kSuccess);
    }
    std::vector<std::string> Rows() {
        // Each row becomes "door|function|name", ordered by date and then by insertion, so rows
        // with equal dates keep their stored order.
        SQLite::Statement query(db(),
                                "SELECT AuDoorNumber || '|' || AuFunction || '|' || AuName FROM "
                                "Audits ORDER BY AuDate, rowid");
        std::vector<std::string> rows;
        while (query.executeStep()) rows.push_back(query.getColumn(0).getString());
        return rows;
    }
    bool InExport(const std::string& name) {
        return std::filesystem::exists(facility.ExportPath() / name);
    }
};

TEST_F(AuditCollectionTest, SlotsBecomeNamesAndTheSameEventIsStoredOnce) {
    // Traced through the rows below: "User# 2" on door 7 gives function T and "O'Hara, Kim", while
    // "User# 3" finds no entry and is stored as "Could not resolve user".
    SaveUserList("00300100.D07", "T;O'Hara, Kim;;#;");
    SaveUserList("00300100.D08", " ;O'Hara, Kim;");
    const std::string events = EventLine("User# 2", "10:15:30 AM 03/04/2005") +
                               EventLine("User# 3", "10:15:31 AM 03/04/2005") +
                               EventLine("Low Battery", "10:15:32 AM 03/04/2005") + "bad\r\n";
    WriteUnresolved("00300100.A07", events);
    WriteUnresolved("00300100.A08", EventLine("User# 1", "10:15:30 AM 03/04/2005"));

    // Files are reported in name order, so files[0] is A07 and files[1] is A08.
    const CollectionResult result = StoreAudits(connection, ui);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"7|T|O'Hara, Kim", "7| |Could not resolve user",
                                                "7| |Low Battery"}));
    ASSERT_EQ(result.files.size(), 2u);
    EXPECT_EQ(result.files[0].skipped, 1);  // the unreadable line
    // Door 8 reports the same person at the same second: the door is not compared.
    EXPECT_EQ(result.files[1].duplicates, 1);
    // A stored unresolved file is removed from Export.
    EXPECT_FALSE(InExport("00300100.A07"));

    // Every event of the rewritten file is found already stored: none are stored, 3 are
    // duplicates, and there are still 3 rows.
    WriteUnresolved("00300100.A07", events);  // the same file once more
    const CollectionResult again = StoreAudits(connection, ui);
    EXPECT_EQ(again.files.at(0).stored, 0);
    EXPECT_EQ(again.files.at(0).duplicates, 3);
    EXPECT_EQ(Rows().size(), 3u);
}

// No stored audit falls within these files' dates, so only their own lines can repeat.
TEST_F(AuditCollectionTest, AnEventRepeatedWithinOneFileIsStoredOnce) {
    SaveUserList("00300100.D07", "T;Kim;");
    // The two lines at 10:15:30 collapse to one; the one at 10:15:31 is kept, so 2 are stored and
    // 1 is a duplicate.
    const std::string twice = EventLine("User# 1", "10:15:30 AM 03/04/2005") +
                              EventLine("User# 1", "10:15:30 AM 03/04/2005") +
                              EventLine("User# 1", "10:15:31 AM 03/04/2005");
    WriteUnresolved("00300100.A07", twice);
    // A resolved file has three header lines and writes its date as "time,date". It needs no user
    // list, and its door, 8, comes from the extension.
    root.Write("Export/00300100.R08", "Title\r\n-----\r\nColumns\r\n" +
                                          EventLine("Lee", "10:16:30,03/04/2005") +
                                          EventLine("Lee", "10:16:30,03/04/2005"));
    const CollectionResult result = StoreAudits(connection, ui);
    ASSERT_EQ(result.files.size(), 2u);
    EXPECT_EQ(result.files[0].stored, 2);
    EXPECT_EQ(result.files[0].duplicates, 1);
    EXPECT_EQ(result.files[1].stored, 1);
    EXPECT_EQ(result.files[1].duplicates, 1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"7|T|Kim", "7|T|Kim", "8|0|Lee"}));
}

TEST_F(AuditCollectionTest, AFileWithoutItsUserListIsDeletedOnlyWhenThePersonSaysSo) {
    // No user list is saved, so A07 cannot be resolved and the test asks about deleting it.
    WriteUnresolved("00300100.A07", EventLine("Low Battery", "10:15:32 AM 03/04/2005"));
    const std::string question =
        "The record needed to resolve 00300100.A07 no longer exists.  Would you like to delete "
        "this Audit file?";
    // Answering No keeps the file for a later run, and answering Yes removes it; neither run
    // stores anything.
    ui.QueueAnswer(Answer::No);
    StoreAudits(connection, ui);
    EXPECT_TRUE(InExport("00300100.A07"));
    ui.QueueAnswer(Answer::Yes);
    StoreAudits(connection, ui);
    EXPECT_FALSE(InExport("00300100.A07"));
    EXPECT_EQ(ui.shown().back(), (ScriptedUi::Shown{"Export Record Missing", question}));
    EXPECT_TRUE(Rows().empty());
}

// The list written beside the door file stands in for a lost one only for its own date stamp.
TEST_F(AuditCollectionTest, AMissingUserListIsTakenFromTheSideFileOfTheSameStamp) {
    // A side file resolves only when its stamp equals the door file's 10:15. At 10:16 it is
    // ignored.
    const struct {
        const char* stamp;
        bool resolved;
    } cases[] = {{"10:15:00 AM, 03/04/05", true}, {"10:16:00 AM, 03/04/05", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stamp);
        // Both tables are emptied so each case starts with no saved list and no rows.
        Exec("DELETE FROM ExportedUsers");
        Exec("DELETE FROM Audits");
        root.Write("Export/00300100.U07", std::string(c.stamp) + "\r\nT;Kim;\r\n");
        WriteUnresolved("00300100.A07", EventLine("User# 1", "10:15:30 AM 03/04/2005"));
        // No is queued for the delete question the unresolved case asks. The unresolved A07
        // therefore stays, while the resolved one is stored and removed.
        ui.QueueAnswer(Answer::No);
        StoreAudits(connection, ui);
        EXPECT_EQ(Rows(),
                  c.resolved ? std::vector<std::string>{"7|T|Kim"} : std::vector<std::string>{});
        // When resolved, the side file's list is saved as the record for D07.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ExportedUsers WHERE DoorFile = '00300100.D07'"),
                  c.resolved ? 1 : 0);
        EXPECT_EQ(InExport("00300100.A07"), !c.resolved);
    }
}

TEST_F(AuditCollectionTest, EntriesThatCannotBeStoredWaitInTheArrayFileAndComeBack) {
    SaveUserList("00300100.D07", "T;Kim;");
    WriteUnresolved("00300100.A07", EventLine("User# 1", "10:15:30 AM 03/04/2005"));
    // With Audits renamed away, storing fails. The events are written to AuditArr.003 in
    // array-line form, and A07 is still removed.
    Exec("ALTER TABLE Audits RENAME TO AuditsAway");
    StoreAudits(connection, ui);
    EXPECT_FALSE(InExport("00300100.A07"));  // its entries are safe in the array file
    EXPECT_EQ(root.Read("Export/AuditArr.003"), "7\t3/4/2005 10:15:30 AM\tT\tKim\r\n");

    // Once the table is back, the next collection stores the array file's entries and deletes that
    // file.
    Exec("ALTER TABLE AuditsAway RENAME TO Audits");
    StoreAudits(connection, ui);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"7|T|Kim"}));
    EXPECT_FALSE(InExport("AuditArr.003"));
}

// Files are stored several to a commit: one that fails goes to the array file alone.
TEST_F(AuditCollectionTest, AFileThatFailsAmongOthersAloneWaitsInTheArrayFile) {
    SaveUserList("00300100.D07", "T;Kim;");
    SaveUserList("00300100.D08", "T;Lee;");
    SaveUserList("00300100.D09", "T;Kim;");
    WriteUnresolved("00300100.A07", EventLine("User# 1", "10:15:30 AM 03/04/2005"));
    WriteUnresolved("00300100.A08", EventLine("User# 1", "10:15:31 AM 03/04/2005"));
    WriteUnresolved("00300100.A09", EventLine("Low Battery", "10:15:32 AM 03/04/2005"));
    // An engine error (not a refused row) for door 8 only.
    Exec(
        "CREATE TRIGGER Fails BEFORE INSERT ON Audits WHEN NEW.AuDoorNumber = 8 "
        "BEGIN SELECT zeroblob(2000000000); END");
    // Only door 8's event goes to the array file, and all three source files are removed.
    const CollectionResult result = StoreAudits(connection, ui);
    ASSERT_EQ(result.files.size(), 3u);
    EXPECT_EQ(result.files[1].stored, 0);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"7|T|Kim", "9| |Low Battery"}));
    EXPECT_EQ(root.Read("Export/AuditArr.003"), "8\t3/4/2005 10:15:31 AM\tT\tLee\r\n");
    for (const char* file : {"00300100.A07", "00300100.A08", "00300100.A09"})
        EXPECT_FALSE(InExport(file)) << file;
}

// A date that cannot be was stored as the zero date, where a second one then passed for a
// duplicate of the first; control characters were stored in the name.
TEST_F(AuditCollectionTest, LinesOfImpossibleDatesAreCountedAsUnreadableNotStored) {
    SaveUserList("00300100.D07", "T;Kim;");
    // The first two dates are impossible and are skipped. The third line's control character is
    // stored as '?'.
    const std::string events = EventLine("User# 1", "10:15:30 AM 02/31/2026") +
                               EventLine("User# 1", "13:99:99 PM 03/04/2005") +
                               EventLine(
                                   "Door\x01"
                                   "Ajar",
                                   "10:15:32 AM 03/04/2005");
    const struct {
        const char* file;
        std::string contents;
        const char* row;  // resolved files take the function from column 2
        const char* log;
        int firstEventLine;
    } cases[] = {
        {"00300100.A07",
         "Audit Trail   03/04/2005 10:15:00\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n" + events,
         "7| |Door?Ajar",
         "modMain.ResolveAndStoreQMAudits: Bad Audit Record Skipped: 00300100.A07 line ", 9},
        {"00300100.R07", "Title\r\n-----\r\nColumns\r\n" + events, "7|0|Door?Ajar",
         "modMain.StoreQMAudits: Bad Audit Record Skipped: 00300100.R07 line ", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The table and the log are emptied so that only this case's rows and messages are
        // compared.
        Exec("DELETE FROM Audits");
        std::ofstream(facility.LogFileWithPath(), std::ios::trunc).close();
        root.Write(std::string("Export/") + c.file, c.contents);
        const CollectionResult result = StoreAudits(connection, ui);
        ASSERT_EQ(result.files.size(), 1u);
        EXPECT_EQ(result.files[0].stored, 1);
        EXPECT_EQ(result.files[0].duplicates, 0);
        EXPECT_EQ(result.files[0].skipped, 2);
        EXPECT_EQ(Rows(), std::vector<std::string>{c.row});
        EXPECT_EQ(LoggedWith(facility, "Bad Audit Record Skipped"),
                  (std::vector<std::string>{c.log + std::to_string(c.firstEventLine),
                                            c.log + std::to_string(c.firstEventLine + 1)}));
        // A resolved file stays in Export after storing, so it is removed by hand before the next
        // case.
        std::filesystem::remove(facility.ExportPath() / c.file);
    }
}

TEST_F(AuditCollectionTest, ResolvedFilesStayAndAreReadAgainWithoutDuplicates) {
    // Reading the resolved file twice leaves it in place and stores its one event once.
    root.Write("Export/00300100.R07",
               "Title\r\n-----\r\nColumns\r\n" + EventLine("Kim", "10:15:30,03/04/2005"));
    for (int run = 0; run < 2; ++run) StoreAudits(connection, ui);
    EXPECT_TRUE(InExport("00300100.R07"));
    EXPECT_EQ(Rows().size(), 1u);
}

std::string PalmgateFile(std::initializer_list<std::string> records) {
    // 102 header bytes, the records, then 18 trailing bytes. One record therefore gives 102 + 18 +
    // 18 = 138 bytes, the size checked below.
    std::string bytes(102, '\0');
    for (const auto& record : records) bytes += record;
    bytes.resize(bytes.size() + 18, '\0');  // the length counts 18 bytes beyond the records
    return bytes;
}

// 10:15:30 on 3/4/2005, the event code and the user ID packed two digits a byte.
std::string PalmgateRecord(char code, std::string id = std::string("\0\0\0\x12\x34", 5)) {
    // The bytes are a zero, then second 30, minute 15, hour 10, day 4, month 3 and year 5, then
    // the event code. Five ID bytes follow, and the record is padded to 18.
    std::string record{'\0', 30, 15, 10, 4, 3, 5, code};
    record += id;
    record.resize(18, '\0');
    return record;
}

TEST_F(AuditCollectionTest, PalmgateRecordsKeptByTheMaskAreStoredWithTheOwnerAtThatTime) {
    facility.UsePalmgate = true;
    // Credential 1234 has owners from dates 38000, 38400 and 38500. The event on 3/4/2005 is date
    // 38415, which falls between 38400 and 38500, so it belongs to Kim.
    Exec(
        "INSERT INTO CredentialHistory (ch_CredID, ch_PlusPin, ch_Function, ch_CredType, "
        "ch_CredValue, ch_OwnerID, ch_OwnerName, ch_Date) VALUES "
        "(1, '1234', 1, 32, 'h', 5, 'Old Owner', 38000), (1, '1234', 1, 32, 'h', 6, 'Kim', "
        "38400), (1, '1234', 1, 32, 'h', 7, 'Later', 38500)");
    // Traced through the rows: code 7 gives Kim, code 2 is dropped by the mask, code 13 gives
    // "Door Forced Open", and ID 9999 has no history, so it is stored as "9999". Door 9 comes from
    // the J09 extension.
    root.Write("Export/00300100.J09",
               PalmgateFile({PalmgateRecord(7), PalmgateRecord(2), PalmgateRecord(13),
                             PalmgateRecord(7, std::string("\0\0\0\x99\x99", 5))}));
    // 137 bytes is one short of the smallest file. It stores nothing and is still removed.
    std::string tooShort(137, '\0');
    root.Write("Export/00300100.J10", tooShort);
    StoreAudits(connection, ui);
    // Code 2 is not kept by the default mask; 9999 has no history.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"9| |Kim", "9| |Door Forced Open", "9| |9999"}));
    EXPECT_FALSE(InExport("00300100.J09"));
    EXPECT_FALSE(InExport("00300100.J10"));
}

TEST_F(AuditCollectionTest, PalmgateFileOfOneRecordIs138Bytes) {
    facility.UsePalmgate = true;
    const std::string one = PalmgateFile({PalmgateRecord(13)});
    ASSERT_EQ(one.size(), 138u);
    root.Write("Export/00300100.J09", one);
    StoreAudits(connection, ui);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"9| |Door Forced Open"}));
}

// Until the facility is stored its new events are only in the working copy: the files they
// came from wait aside, and come back to be read again when that copy is refused.
TEST_F(AuditCollectionTest, StoredFilesWaitAsideAndComeBackWithoutStoringTwice) {
    facility.UsePalmgate = true;
    SaveUserList("00300100.D07", "T;Kim;");
    WriteUnresolved("00300100.A07", EventLine("User# 1", "10:15:30 AM 03/04/2005"));
    root.Write("Export/00300100.J09", PalmgateFile({PalmgateRecord(13)}));
    // A pending array entry for door 5 with a blank function, collected alongside the two files.
    root.Write("Export/AuditArr.003", "5\t3/4/2005 10:15:33 AM\t \tLee\r\n");
    const std::vector<std::string> names{"00300100.A07", "00300100.J09", "AuditArr.003"};
    std::vector<std::string> contents;
    for (const auto& name : names) contents.push_back(root.Read("Export/" + name));

    StoreAudits(connection, ui);
    const auto rows = Rows();
    EXPECT_EQ(rows.size(), 3u);
    // Collected files are moved to Export/Collected/003, a folder only its owner can access.
    const auto aside = CollectedFolder(facility, 3);
    EXPECT_EQ(aside, facility.ExportPath() / "Collected" / "003");
    EXPECT_EQ(std::filesystem::status(aside).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_FALSE(InExport(names[i])) << names[i];
        EXPECT_EQ(root.Read("Export/Collected/003/" + names[i]), contents[i]) << names[i];
    }

    // ReturnCollected moves every file back unchanged, and collecting again finds all 3 events
    // already stored.
    ReturnCollected(facility, 3);
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(root.Read("Export/" + names[i]), contents[i]) << names[i];
    const CollectionResult again = StoreAudits(connection, ui);
    EXPECT_EQ(Rows(), rows);  // read again, every event a duplicate
    std::int64_t duplicates = 0;
    for (const auto& file : again.files) duplicates += file.duplicates;
    EXPECT_EQ(duplicates, 3);

    // ForgetCollected empties the folder and does not put the files back in Export.
    ForgetCollected(facility, 3);
    EXPECT_TRUE(std::filesystem::is_empty(aside));
    for (const auto& name : names) EXPECT_FALSE(InExport(name)) << name;
}

TEST_F(AuditCollectionTest, TarnexKeysBecomeOwnersOrStayValues) {
    facility.UseTarnex = true;
    // The master facility file is created before a global ID can be obtained for the door.
    ASSERT_TRUE(CreateMasterFacilityFile(root.Paths().MasterFacilityFile(), clock));
    const std::int32_t door = AddDoor("Vault", 2);
    std::int32_t guid = 0;
    ASSERT_EQ(TarnexGlobalIds().GetNewGlobalUID(facility, door, guid), kSuccess);
    Exec(
        "INSERT INTO CredentialHistory (ch_CredID, ch_PlusPin, ch_Function, ch_CredType, "
        "ch_CredValue, ch_OwnerID, ch_OwnerName, ch_Date) VALUES "
        "(1, '', 1, 4, '01AABBCCDD000000', 5, 'O''Hara, Kim', 1)");
    char name[16];
    // The file name is "0001" plus the ID as four hex digits, which ties the file to its door.
    std::snprintf(name, sizeof name, "0001%04X.TXA", guid);
    // "aabbccdd" at 86400 matches the history row and is stored with its owner's name. "11223344"
    // has no history and is stored as the value. "x,later" cannot be read and is reported as 1
    // record not processed.
    root.Write(std::string("Export/") + name, "aabbccdd,86400\r\n11223344,86401\r\nx,later\r\n");
    StoreAudits(connection, ui);
    const std::string d = std::to_string(door);
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{d + "| |\xE2\x80\x93~/O'Hara, Kim", d + "| |11223344"}));
    EXPECT_EQ(ui.shown().back(),
              (ScriptedUi::Shown{"Invalid Input", "1 Records could not be processed"}));
    EXPECT_FALSE(InExport(name));
}

// Tarnex and audit array entries are told apart by their door too: locks reporting the same key
// at the same second are separate events. The first collection finds no stored audit at that
// time; the second must look each entry up.
TEST_F(AuditCollectionTest, TarnexAndArrayEntriesOfDoorsSharingNameAndSecondAreAllStored) {
    facility.UseTarnex = true;
    ASSERT_TRUE(CreateMasterFacilityFile(root.Paths().MasterFacilityFile(), clock));
    Exec(
        "INSERT INTO CredentialHistory (ch_CredID, ch_PlusPin, ch_Function, ch_CredType, "
        "ch_CredValue, ch_OwnerID, ch_OwnerName, ch_Date) VALUES "
        "(1, '', 1, 4, '01AABBCCDD000000', 5, 'Kim', 1)");
    std::vector<std::int32_t> doors;
    std::vector<std::string> tarnexFiles;
    for (const char* name : {"Vault", "Cellar", "Attic"}) {
        doors.push_back(AddDoor(name, 2));
        std::int32_t guid = 0;
        ASSERT_EQ(TarnexGlobalIds().GetNewGlobalUID(facility, doors.back(), guid), kSuccess);
        char file[16];
        std::snprintf(file, sizeof file, "0001%04X.TXA", guid);
        tarnexFiles.push_back(file);
    }
    // This moment equals the 86400 in the Tarnex lines below, so both sources report Kim at the
    // same second.
    const OleDate second = ToOleDate({1970, 1, 2, 0, 0, 0});
    const std::vector<std::pair<const char*, std::function<void(std::size_t)>>> sources{
        {"Tarnex files",
         [&](std::size_t count) {
             for (std::size_t i = 0; i < count; ++i)
                 root.Write("Export/" + tarnexFiles[i], "aabbccdd,86400\r\n");
         }},
        {"audit array file",
         [&](std::size_t count) {
             std::string lines;
             for (std::size_t i = 0; i < count; ++i)
                 lines += AuditArrayLine({doors[i], " ", "Kim", second});
             root.Write("Export/AuditArr.003", lines);
         }},
    };
    // Adds up stored and duplicate counts over every file of one collection.
    const auto collect = [&] {
        std::pair<std::int64_t, std::int64_t> storedAndDuplicates;
        for (const auto& file : StoreAudits(connection, ui).files) {
            storedAndDuplicates.first += file.stored;
            storedAndDuplicates.second += file.duplicates;
        }
        return storedAndDuplicates;
    };
    for (const auto& [source, write] : sources) {
        SCOPED_TRACE(source);
        Exec("DELETE FROM Audits");
        // Two doors store 2 events. Writing three doors then stores only the third and finds the
        // first two already stored, giving (1, 2) and 3 distinct doors at that second.
        write(2);
        EXPECT_EQ(collect(), std::make_pair(std::int64_t{2}, std::int64_t{0}));
        write(3);
        EXPECT_EQ(collect(), std::make_pair(std::int64_t{1}, std::int64_t{2}));
        EXPECT_EQ(Count("SELECT COUNT(DISTINCT AuDoorNumber) FROM Audits WHERE AuDate = " +
                        std::to_string(second)),
                  3);
    }
}

TEST_F(AuditCollectionTest, ManyUserListsPerDoorFileOfferAPurge) {
    for (int i = 0; i < 51; ++i) SaveUserList("00300100.D07", "T;Kim;");
    ui.QueueAnswer(Answer::Yes);
    CheckExportedUserRecords(connection, ui);
    EXPECT_EQ(ui.shown().back().title, "Clean Up Message");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ExportedUsers"), 0);
}

class MonitorEventsFileTest : public test::MonitorFixture {
protected:
    // A line of the hand reader at 127.0.0.1:4001, unit 1, code 1, on 12/12/2026.
    static std::string ReaderLine(int secondOfDay) {
        // Converts a second of the day to hh:mm:ss; for example 3661 becomes 01:01:01.
        char time[16];
        std::snprintf(time, sizeof time, "%02d:%02d:%02d", secondOfDay / 3600,
                      secondOfDay / 60 % 60, secondOfDay % 60);
        return std::string("0\t127.0.0.1\t4001\t1\t2026-12-12 ") + time + "\t1\t\r\n";
    }
    std::int64_t StoredAudits() { return Count("SELECT COUNT(*) FROM Audits"); }
};

// The file is read and stored a part at a time, yet committed whole: a failure on its last
// event stores none of it, and the file stays to be stored once later.
TEST_F(MonitorEventsFileTest, AFileOfMoreEventsThanOneStoreIsCommittedWhole) {
    AddHandReader(4001);
    // The mask keeps only code 1, the code every reader line carries.
    facility.AuditsToSave = AuditMaskOfCodes({1});
    // One more than a single store holds, so the file is stored in two parts.
    const int events = static_cast<int>(kMonitorEventsPerStore) + 1;
    std::string text;
    for (int i = 0; i < events; ++i) text += ReaderLine(i);
    WriteNewFile(files.events, text);
    char last[32];  // half a second before the last event
    // Event i is at second i, so the last one is at events - 1. A threshold at events - 1.5 makes
    // the trigger fail only the last insert.
    std::snprintf(last, sizeof last, "%.9f", ToOleDate(2026, 12, 12) + (events - 1.5) / 86400);
    Exec(std::string("CREATE TRIGGER FailsLast BEFORE INSERT ON Audits WHEN NEW.AuDate > ") + last +
         " BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
    // The failure on the final part undoes the earlier part too: nothing is stored, and the taken
    // file stays.
    std::optional<AuditFileResult> result = StoreMonitorEvents(connection, ui);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->stored, 0);
    EXPECT_EQ(StoredAudits(), 0);
    EXPECT_TRUE(std::filesystem::exists(files.taken));

    // With the trigger dropped and the log cleared, the retry stores every event. It logs one
    // store of kMonitorEventsPerStore and one of 1.
    Exec("DROP TRIGGER FailsLast");
    std::ofstream(facility.LogFileWithPath(), std::ios::trunc).close();
    result = StoreMonitorEvents(connection, ui);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->stored, events);
    EXPECT_EQ(result->duplicates, 0);
    EXPECT_EQ(StoredAudits(), events);
    EXPECT_FALSE(std::filesystem::exists(files.taken));
    EXPECT_EQ(
        LoggedWith(facility, "audits stored"),
        (std::vector<std::string>{"clsAuditProcessor.StoreAuditArray: " +
                                      std::to_string(kMonitorEventsPerStore) + " audits stored",
                                  "clsAuditProcessor.StoreAuditArray: 1 audits stored"}));
}

// No line of the monitor's is this long: it is skipped, as is a last line cut short, and the
// log names the line of the file.
TEST_F(MonitorEventsFileTest, OverlongAndCutShortLinesAreSkippedAndNamed) {
    const std::int32_t door = AddHandReader(4001);
    facility.AuditsToSave = AuditMaskOfCodes({1});
    // A 70000-character line stands for one longer than the monitor writes.
    const std::string overlong =
        "0\t127.0.0.1\t4001\t1\t2026-12-12 00:00:00\t1\t" + std::string(70000, '1') + "\r\n";
    const std::string cut = ReaderLine(3);
    WriteNewFile(files.events, ReaderLine(1) + overlong + "\x01\r\n" + ReaderLine(2) +
                                   cut.substr(0, cut.size() - 2));
    std::ofstream(facility.LogFileWithPath(), std::ios::trunc).close();
    const auto result = StoreMonitorEvents(connection, ui);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->stored, 2);
    EXPECT_EQ(result->skipped, 3);
    const std::string prefix =
        "StoreMonitorEvents: Bad Monitor Event Skipped: Monitor-003.taken line ";
    const auto logged = LoggedWith(facility, "Bad Monitor Event Skipped");
    ASSERT_EQ(logged.size(), 3u);
    // Only the prefix and "2: " are compared, since the overlong line's text follows.
    EXPECT_EQ(logged[0].substr(0, prefix.size() + 3), prefix + "2: ");
    EXPECT_EQ(logged[1], prefix + "3: ?");
    EXPECT_EQ(logged[2], prefix + "5: " + cut.substr(0, cut.size() - 2));
    // Kept, the overlong line in part.
    EXPECT_EQ(ReadWholeFile(files.kept), "unreadable\t" + overlong.substr(0, 1024) +
                                             "\r\nunreadable\t\x01\r\nunreadable\t" + cut);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Audits WHERE AuDoorNumber = " + std::to_string(door)), 2);
}

}  // namespace
}  // namespace tessera
