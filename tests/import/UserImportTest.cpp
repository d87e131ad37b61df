/*
 * Tests ImportUsers end to end against a credential store fixture. The layout line is parsed and
 * checked first; then the file is opened and cut into records. Each record's values are cleaned,
 * checked and stored as a person with credentials, and a refused record is copied to the error
 * file with the delimiter and reason appended. ImportUsers returns an ImportOutcome with counts of
 * imported and problem records and whether it ran or was cancelled, and the UI gets one progress
 * text per record and one closing message. The helpers read people and credentials back in
 * insertion order so that each test compares whole rows.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "TestPaths.h"
#include "catalog/CredentialTypes.h"
#include "import/ImportErrorFile.h"
#include "import/ImportRecords.h"
#include "import/UserImport.h"
#include "store/CredentialFixture.h"

namespace tessera {
namespace {

// The fixture files are in the import folder of the test data.
const std::filesystem::path kData = std::filesystem::path(test::kTestDataFolder) / "import";

struct PersonRow {
    std::string last;
    std::string first;
    OleDate activation;
    // The defaulted == lets EXPECT_EQ compare whole rows, and the operator<< below prints them
    // when a comparison fails.
    bool operator==(const PersonRow&) const = default;
};

struct CredentialRow {
    std::string owner;
    std::int32_t type;
    std::string value;
    std::string plusPin;
    std::int32_t function;
    // In these tests it is filled only for the Palmgate column's credentials, as "0;0".
    std::string other;
    bool operator==(const CredentialRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PersonRow& p) {
    return out << p.last << "/" << p.first << "/" << p.activation;
}
std::ostream& operator<<(std::ostream& out, const CredentialRow& c) {
    return out << c.owner << "/" << c.type << "/" << c.value << "/" << c.plusPin << "/"
               << c.function << "/" << c.other;
}

// Every digit drawn is the low end, so each generated PIN is 1 followed by zeros.
int LowestDigit(int low, int) { return low; }

class UserImportTest : public test::CredentialFixture {
protected:
    // Every import here uses the fixture's ui, connection and error file, with LowestDigit for
    // generated PINs.
    ImportOutcome Import(const std::string& layout, const std::filesystem::path& file) {
        return ImportUsers(ui, connection, layout, file, errorFile, LowestDigit);
    }
    ImportOutcome ImportFixture(const std::string& layout, const std::string& name) {
        return Import(layout, kData / name);
    }
    // The error file's lines, each ended by "\n" here; the file itself ends them with CR LF.
    std::string ErrorFileLines() const {
        const std::string bytes = root.Read(errorFile.filename());
        std::string lines;
        for (std::size_t start = 0; start < bytes.size();) {
            const std::size_t end = bytes.find("\r\n", start);
            EXPECT_NE(end, std::string::npos) << "a line without CR LF";
            // A last line without CR LF fails the test but is still returned, so the comparison
            // that follows shows its text.
            if (end == std::string::npos) return lines + bytes.substr(start);
            lines += bytes.substr(start, end - start) + "\n";
            start = end + 2;
        }
        return lines;
    }

    std::vector<PersonRow> People() {
        SQLite::Statement query(
            db(), "SELECT LastName, FirstName, ActivationDate FROM tblUser ORDER BY UserNumber");
        std::vector<PersonRow> rows;
        while (query.executeStep()) {
            rows.push_back({query.getColumn(0).getString(), query.getColumn(1).getString(),
                            query.getColumn(2).getDouble()});
        }
        return rows;
    }

    std::vector<CredentialRow> Credentials() {
        // Each credential is joined to its owner's last name, and ordering by CredUID gives
        // insertion order.
        SQLite::Statement query(db(),
                                "SELECT LastName, CredType, CredValue, CredPlusPin, CredFunction, "
                                "CredOther FROM Credential JOIN tblUser ON UserNumber = "
                                "CredOwnersUID ORDER BY CredUID");
        std::vector<CredentialRow> rows;
        while (query.executeStep()) {
            rows.push_back({query.getColumn(0).getString(), query.getColumn(1).getInt(),
                            query.getColumn(2).getString(), query.getColumn(3).getString(),
                            query.getColumn(4).getInt(), query.getColumn(5).getString()});
        }
        return rows;
    }

    // Builds the closing message that reports the problem count and names the error file.
    std::string Problems(const std::string& records) {
        return records +
               " records had problems that prevented some part of them from being "
               "imported. They have been copied to the file " +
               errorFile.string() +
               ".  You can edit this file and try again, or enter these records manually.";
    }

    const ScriptedUi::Shown kComplete{"Imported Text File", "File Import Complete"};
    // The name follows ImportErrorFileName's pattern, tested at the end of this file.
    std::filesystem::path errorFile = root.path() / "010220270304.txt";
};

TEST_F(UserImportTest, HeaderLineIsSkippedAndTheEmptyErrorFileDeleted) {
    // One line is skipped, so header.txt's header row is not imported. With no PIN digits set, the
    // PIN column is stored as given.
    const auto outcome = ImportFixture("t;44;1;1;0;0;First Name;Last Name;PIN", "header.txt");
    EXPECT_EQ(outcome.Imported, 2);
    EXPECT_EQ(People(), (std::vector<PersonRow>{{"Doe", "Jane", 0}, {"Smith", "John", 0}}));
    // Each PIN gets function 1, the layout's default function.
    EXPECT_EQ(Credentials(), (std::vector<CredentialRow>{{"Doe", 1, "4321", "", 1, ""},
                                                         {"Smith", 1, "5678", "", 1, ""}}));
    EXPECT_EQ(ui.shown(), std::vector{kComplete});
    // Progress shows one "Record n" text for each record read.
    EXPECT_EQ(ui.progress(), (std::vector<std::string>{"Record 1", "Record 2"}));
    // No record had a problem, so no error file remains.
    EXPECT_FALSE(std::filesystem::exists(errorFile));
}

TEST_F(UserImportTest, FileWithoutLineBreaksIsSplitByCountingDelimiters) {
    // The skip count of 5 has no effect because the file has no line breaks; records are counted
    // by the two columns instead.
    ImportFixture("t;44;1;5;0;0;First Name;Last Name", "nobreaks.txt");
    EXPECT_EQ(People(), (std::vector<PersonRow>{
                            {"Doe", "Jane", 0}, {"Smith", "John", 0}, {"Lee", "Ann", 0}}));
}

TEST_F(UserImportTest, RecordProblemsGoToTheErrorFileAndTheRestIsImported) {
    // The file's PIN 19999 is refused as conflicting with this stored PIN 9999.
    SaveCredential(AddPerson("Held", "Pin"), 1, "9999");
    const auto outcome =
        ImportFixture("t;44;1;0;0;0;First Name;Last Name;PIN;Activation Date", "records.txt");

    // Dup and Zero are counted twice, as imported and as problems: the person is stored but the
    // PIN is not. So 6 imported plus 5 problems is more than the number of records.
    EXPECT_EQ(outcome.Imported, 6);
    EXPECT_EQ(outcome.Problems, 5);
    EXPECT_EQ(People(), (std::vector<PersonRow>{{"Held", "Pin", 0},
                                                {"Doe", "Jane", ToOleDate(2027, 1, 15)},
                                                {"Extra", "Ann", ToOleDate(2027, 2, 1)},
                                                {"Long", "Maximilianaugust", 0},
                                                {"Dup", "Dana", 0},
                                                {"Zero", "Eve", 0},
                                                {"Twodigit", "Fay", ToOleDate(2025, 1, 2)}}));
    EXPECT_EQ(Credentials(), (std::vector<CredentialRow>{{"Held", 1, "9999", "", 1, ""},
                                                         {"Doe", 1, "4321", "", 1, ""},
                                                         {"Extra", 1, "6789", "", 1, ""}}));
    // Each line is the record as read, then the layout's delimiter, then the reason. Bob's record
    // has three fields where the layout needs four.
    EXPECT_EQ(ErrorFileLines(),
              "Bob,Short,5555,Bad Input Record\n"
              "Carl,Baddate,,13/45/2027,Activation Date is not a valid date\n"
              "Dana,Dup,19999,,PIN conflicts with an existing PIN, please change PIN value or "
              "cancel.\n"
              "Eve,Zero,0123,,Invalid PIN, check help file for rules concerning PINs\n"
              ",Bad Input Record\n");
    // With problems, this one closing message replaces "File Import Complete".
    EXPECT_EQ(ui.shown(), std::vector<ScriptedUi::Shown>({{"Imported Text File", Problems("5")}}));
}

TEST_F(UserImportTest, ValuesAreCleanedAndCutToTheirLengths) {
    // Delimiter 59 is ";". The first field's tab and # become underscores and its quotes are
    // removed. The 35 digits are cut to 32, and "QX" is cut to one initial.
    const auto file =
        root.Write("clean.txt", "A\t\"B\"#C;12345678901234567890123456789012345;QX\n");
    Import("t;59;1;0;0;0;Last Name;Address 1;Middle Initial", file);
    SQLite::Statement query(db(), "SELECT LastName, Address1, PersonInitial FROM tblUser");
    ASSERT_TRUE(query.executeStep());
    EXPECT_EQ(query.getColumn(0).getString(), "A_B_C");
    EXPECT_EQ(query.getColumn(1).getString(), "12345678901234567890123456789012");
    EXPECT_EQ(query.getColumn(2).getString(), "Q");
}

// The first record fills each field exactly, the second by one character more: both people are
// imported without a problem, the longer values cut to the lengths the people store allows.
TEST_F(UserImportTest, ValuesAreKeptUpToTheLengthsThePeopleStoreAllows) {
    struct Column {
        const char* label;
        const char* stored;
        std::size_t length;
    };
    const Column columns[] = {{"Last Name", "LastName", 16},
                              {"Country", "Country", 32},
                              {"eMail", "eMail", 255},
                              {"Notes", "Notes", 32}};
    // Every field takes an "@", which an e-mail address needs.
    const auto value = [](std::size_t length) { return "@" + std::string(length - 1, 'x'); };
    std::string layout = "t;44;1;0;0;0";
    std::string exact;
    std::string longer;
    for (const Column& column : columns) {
        layout += std::string(";") + column.label;
        exact += (exact.empty() ? "" : ",") + value(column.length);
        longer += (longer.empty() ? "" : ",") + value(column.length + 1);
    }
    const auto outcome = Import(layout, root.Write("lengths.txt", exact + "\n" + longer + "\n"));

    EXPECT_EQ(outcome.Imported, 2);
    EXPECT_EQ(outcome.Problems, 0);
    for (const Column& column : columns) {
        SQLite::Statement query(
            db(), std::string("SELECT \"") + column.stored + "\" FROM tblUser ORDER BY UserNumber");
        for (int person = 0; person < 2; ++person) {
            ASSERT_TRUE(query.executeStep()) << column.label;
            // Both people hold the value of exactly the allowed length: the longer one was cut,
            // not refused.
            EXPECT_EQ(query.getColumn(0).getString(), value(column.length)) << column.label;
        }
    }
}

TEST_F(UserImportTest, WithoutNameColumnsPeopleGetTheDefaultNames) {
    const auto file = root.Write("groups.txt", "Staff\nGuests\n");
    Import("t;44;1;0;0;0;Group", file);
    // Without name columns, people are numbered Number1, Number2 in record order, and each first
    // name is "First Name".
    EXPECT_EQ(People(),
              (std::vector<PersonRow>{{"Number1", "First Name", 0}, {"Number2", "First Name", 0}}));
}

TEST_F(UserImportTest, PersonRefusedByTheFieldRulesIsAProblem) {
    // "call me" is not a phone number, which refuses the whole person, so only Doe is imported.
    const auto file = root.Write("phones.txt", "Doe,555-1234\nRoe,call me\n");
    const auto outcome = Import("t;44;1;0;0;0;Last Name;Home Phone", file);
    EXPECT_EQ(outcome.Imported, 1);
    EXPECT_EQ(ErrorFileLines(), "Roe,call me,Home phone entered is invalid: use up to 16 digits "
                                "and blanks with + ( ) - such as +44 20 7946 0011.\n");
}

TEST_F(UserImportTest, GeneratedPinsFollowTheRulesAndGiveUpAfterOneHundredAttempts) {
    const auto file = root.Write("two.txt", "Doe\nRoe\n");
    // With 4 PIN digits and LowestDigit, every drawn PIN is 1000.
    Import("t;44;1;0;4;0;Last Name", file);
    // The second record draws 1000 a hundred times, which the first already holds.
    EXPECT_EQ(Credentials(), (std::vector<CredentialRow>{{"Doe", 1, "1000", "", 1, ""}}));
    EXPECT_EQ(ErrorFileLines(), "Roe,Unable to add PIN for this record\n");
}

TEST_F(UserImportTest, PlusPinModeGivesThePinToEveryCredentialInsteadOfItsOwn) {
    // A +PIN against the PIN rules would reach the door files' PIN field; the card is not taken
    // without it, and the record goes to the error file.
    const auto file =
        root.Write("plus.txt", "Doe,4321,0000000000000007\nRoe,12;34,0000000000000008\n");
    // With the +PIN flag set and function 32, the PIN column fills the card's CredPlusPin instead
    // of becoming a PIN credential.
    Import("t;44;32;0;0;1;Last Name;PIN;Card", file);
    EXPECT_EQ(Credentials(),
              (std::vector<CredentialRow>{{"Doe", 8, "0000000000000007", "4321", 32, ""}}));
    EXPECT_EQ(
        ErrorFileLines(),
        "Roe,12;34,0000000000000008,Invalid PIN, check help file for rules concerning PINs\n");
}

TEST_F(UserImportTest, KeysCardsAndHandsWithTheirChecks) {
    // The Palmgate column is taken only when the facility uses Palmgates.
    facility.UsePalmgate = true;
    const auto outcome =
        ImportFixture("t;59;1;0;0;0;Last Name;PIN;iButton;Card;Palmgate", "credentials.txt");
    EXPECT_EQ(outcome.Imported, 3);
    EXPECT_EQ(Credentials(),
              (std::vector<CredentialRow>{{"Doe", 1, "4321", "", 1, ""},
                                          {"Doe", 2, "A200000001B81C02", "", 1, ""},
                                          {"Doe", 8, "0000000000000001", "", 1, ""},
                                          {"Doe", 32, "FFFFFFFFFFFFFFFFFF", "", 1, "0;0"}}));
    const std::string lee = "Lee;;A300000001B81C02;0000000000000001;XYZ;";
    // Lee's record is copied once for each refused credential, in the order of the record's
    // fields, and Kim's short card is refused by its length.
    EXPECT_EQ(ErrorFileLines(), lee + "Unable to add iButton from this record\n" + lee +
                                    "Unable to add card from this record\n" + lee +
                                    "Unable to add hand from this record\n" +
                                    "Kim;;;12345;;Card must be 16 characters long.\n");
}

// A credential the engine refuses is a problem of its own: the record's other credentials are kept
// without a gap in the numbering or a stray history row, and the problems keep the order of the
// record's fields.
TEST_F(UserImportTest, CredentialTheEngineRefusesLeavesTheRecordsOthers) {
    facility.UsePalmgate = true;
    // The trigger makes SQLite refuse any credential value starting with 7, so Doe's card fails in
    // the engine after passing the import's own checks.
    Exec(
        "CREATE TRIGGER NoSevens BEFORE INSERT ON Credential WHEN NEW.CredValue LIKE '7%' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const std::string longCard(16, '7');
    const auto file =
        root.Write("engine.txt", "Doe,4321," + longCard + ",XYZ\nKim,5555,0000000000000078,\n");
    const auto outcome = Import("t;44;1;0;0;0;Last Name;PIN;Card;Palmgate", file);
    // Both people are stored; Doe keeps only the PIN.
    EXPECT_EQ(outcome.Imported, 2);
    EXPECT_EQ(Credentials(),
              (std::vector<CredentialRow>{{"Doe", 1, "4321", "", 1, ""},
                                          {"Kim", 1, "5555", "", 1, ""},
                                          {"Kim", 8, "0000000000000078", "", 1, ""}}));
    SQLite::Statement ids(db(), "SELECT group_concat(CredUID) FROM Credential");
    ASSERT_TRUE(ids.executeStep());
    // The refused inserts leave no gap in CredUID.
    EXPECT_EQ(ids.getColumn(0).getString(), "1,2,3");
    SQLite::Statement history(db(), "SELECT group_concat(ch_CredID) FROM CredentialHistory");
    ASSERT_TRUE(history.executeStep());
    // There is one history row for each stored credential and none for the refused ones.
    EXPECT_EQ(history.getColumn(0).getString(), "1,2,3");
    const std::string doe = "Doe,4321," + longCard + ",XYZ,";
    EXPECT_EQ(ErrorFileLines(), doe + "Unable to add card from this record\n" + doe +
                                    "Unable to add hand from this record\n");
}

// A value held in stock, of any type, is handed out: its row keeps its number and gains the
// owner; the record's new credentials are added beside it.
TEST_F(UserImportTest, StockRowOfTheValueIsTakenOver) {
    facility.UsePalmgate = true;
    // Owner 0 makes these rows stock, held by no person.
    SaveCredential(0, kCredHand, "ABCDEFABCDEFABCDEF");
    SaveCredential(0, kCredPIN, "0000000000000077");
    const auto file = root.Write("stock.txt", "Doe,ABCDEFABCDEFABCDEF,0000000000000077\n");
    Import("t;44;1;0;0;0;Last Name;Palmgate;Card", file);
    SQLite::Statement rows(db(),
                           "SELECT CredUID, CredOwnersUID, CredType, CredValue, CredOther "
                           "FROM Credential ORDER BY CredUID");
    std::vector<std::string> stored;
    while (rows.executeStep()) {
        stored.push_back(rows.getColumn(0).getString() + "/" + rows.getColumn(1).getString() + "/" +
                         rows.getColumn(2).getString() + "/" + rows.getColumn(3).getString() + "/" +
                         rows.getColumn(4).getString());
    }
    // Both stock rows keep CredUIDs 1 and 2 and now name owner 1, and no new row was added for
    // either value.
    EXPECT_EQ(stored, (std::vector<std::string>{"1/1/32/ABCDEFABCDEFABCDEF/0;0",
                                                "2/1/8/0000000000000077/"}));
    EXPECT_FALSE(std::filesystem::exists(errorFile));
}

// Each credential's history row names its owner as the people store holds them, initial and
// cut names included, one person after another.
TEST_F(UserImportTest, HistoryRowsNameEachCredentialsOwner) {
    const auto file =
        root.Write("owners.txt",
                   "Doe,Jane,Q,4321,0000000000000077\nKim,Lee,,5555,0000000000000078\n"
                   "123456789012345678901234567890123,Al,,6666,\n");
    Import("t;44;1;0;0;0;Last Name;First Name;Middle Initial;PIN;Card", file);
    SQLite::Statement query(
        db(), "SELECT ch_CredValue, ch_OwnerName FROM CredentialHistory ORDER BY rowid");
    std::vector<std::pair<std::string, std::string>> rows;
    while (query.executeStep())
        rows.emplace_back(query.getColumn(0).getString(), query.getColumn(1).getString());
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, std::string>>{
                        {"4321", "Doe, Jane Q."},
                        {"0000000000000077", "Doe, Jane Q."},
                        {"5555", "Kim, Lee"},
                        {"0000000000000078", "Kim, Lee"},
                        {"6666", "1234567890123456, Al"}}));
}

TEST_F(UserImportTest, NamesAreStoredAsUtf8WhateverTheFileHeld) {
    struct Case {
        std::string layout;
        std::string bytes;
    };
    // The same names arrive as UTF-8, as UTF-8 with three leading bytes that are dropped, and as
    // single bytes; delimiter 166 is matched as its decoded character in each case.
    const Case cases[] = {
        {"t;44;1;0;0;0;Last Name;First Name", "M\u00FCller,Zo\u00EB\n"},
        {"t;44;1;0;0;0;Last Name;First Name", "\xEF\xBB\xBFM\u00FCller,Zo\u00EB\n"},
        {"t;44;1;0;0;0;Last Name;First Name", "M\xFCller,Zo\xEB\n"},
        // A delimiter beyond ASCII is its character, in either kind of file.
        {"t;166;1;0;0;0;Last Name;First Name", "M\xFCller\xA6Zo\xEB\n"},
        {"t;166;1;0;0;0;Last Name;First Name", "M\u00FCller\u00A6Zo\u00EB\n"},
    };
    for (const Case& c : cases) {
        // Clears people so that each case must store exactly one person.
        Exec("DELETE FROM tblUser");
        Import(c.layout, root.Write("names.txt", c.bytes));
        EXPECT_EQ(People(), (std::vector<PersonRow>{{"M\u00FCller", "Zo\u00EB", 0}})) << c.bytes;
    }
}

TEST_F(UserImportTest, RefusedRecordOfAWindows1252FileIsWrittenAsUtf8) {
    Import("t;166;1;0;0;0;Last Name;First Name", root.Write("short.txt", "M\xFCller\n"));
    // The error line carries the decoded record, followed by the delimiter character as UTF-8.
    EXPECT_EQ(ErrorFileLines(), "M\u00FCller\u00A6Bad Input Record\n");
}

TEST_F(UserImportTest, ControlCharactersRefuseTheRecordNamingTheField) {
    using namespace std::string_literals;
    // The s suffix applies to the whole concatenated literal, so the embedded NUL stays in the
    // string instead of ending it.
    const auto file = root.Write("controls.txt",
                                 "Doe,Jane,x\n"
                                 "R\0e,Ann,x\n"s
                                 "Lee,A\x01nn,x\n"
                                 "Kim,Al\x7F,x\n"
                                 "Tab,Ta\tb,\x02\n");
    // The *Ignore* column is not checked, so Tab's control byte there lets the record through,
    // while the tab in its first name is cleaned to an underscore.
    const auto outcome = Import("t;44;1;0;0;0;Last Name;First Name;*Ignore*", file);
    EXPECT_EQ(outcome.Imported, 2);
    EXPECT_EQ(People(), (std::vector<PersonRow>{{"Doe", "Jane", 0}, {"Tab", "Ta_b", 0}}));
    // Each refused record names the field that holds the control character.
    EXPECT_EQ(ErrorFileLines(),
              "R\0e,Ann,x,Control characters are not allowed in Last Name\n"s
              "Lee,A\x01nn,x,Control characters are not allowed in First Name\n"
              "Kim,Al\x7F,x,Control characters are not allowed in First Name\n");
}

TEST_F(UserImportTest, LongFirstLineStillEndsAtItsLineBreak) {
    const std::string longNote(2500, 'n');
    // The first line is over 2500 characters, yet it still ends at its line break rather than by
    // counting delimiters.
    const auto file = root.Write("long.txt", "Doe," + longNote + "\nRoe,short\n");
    const auto outcome = Import("t;44;1;0;0;0;Last Name;*Ignore*", file);
    EXPECT_EQ(outcome.Problems, 0);
    EXPECT_EQ(People(),
              (std::vector<PersonRow>{{"Doe", "First Name", 0}, {"Roe", "First Name", 0}}));
}

TEST_F(UserImportTest, PinDigitsThatCannotMakeAPinStopBeforeAnything) {
    // Digit counts outside 3 to 8 cancel the import before the file is read.
    for (const char* digits : {"1", "2", "9", "99"}) {
        ScriptedUi fresh;
        const std::string layout = std::string("Night shift;44;1;0;") + digits + ";0;Last Name";
        const auto outcome =
            ImportUsers(fresh, connection, layout, kData / "header.txt", errorFile, LowestDigit);
        EXPECT_FALSE(outcome.Ran) << digits;
        EXPECT_EQ(
            fresh.shown(),
            std::vector<ScriptedUi::Shown>(
                {{"Import Cancelled", std::string("The layout Night shift asks for PINs of ") +
                                          digits + " digits, but a PIN has 3 to 8 digits"}}));
    }
    // Nothing was stored and no error file was made.
    EXPECT_FALSE(std::filesystem::exists(errorFile));
    EXPECT_TRUE(People().empty());
    Import("t;44;1;0;3;0;Last Name", root.Write("doe.txt", "Doe\n"));
    Import("t;44;1;0;8;0;Last Name", root.Write("roe.txt", "Roe\n"));
    // The bounds 3 and 8 are accepted; LowestDigit gives 100 and 10000000.
    EXPECT_EQ(Credentials(), (std::vector<CredentialRow>{{"Doe", 1, "100", "", 1, ""},
                                                         {"Roe", 1, "10000000", "", 1, ""}}));
}

TEST_F(UserImportTest, InvalidTemplateStopsBeforeAnything) {
    // An unknown label, a line without the flag and columns, and delimiter 300 each make the
    // template invalid.
    for (const char* layout : {"t;44;1;0;0;0;Nickname", "t;44;1;0;0", "t;300;1;0;0;0;Last Name"}) {
        ScriptedUi fresh;
        const auto outcome =
            ImportUsers(fresh, connection, layout, kData / "header.txt", errorFile, LowestDigit);
        EXPECT_FALSE(outcome.Ran) << layout;
        EXPECT_EQ(fresh.shown(), std::vector<ScriptedUi::Shown>(
                                     {{"Import Cancelled", "Invalid import template found"}}));
    }
    EXPECT_FALSE(std::filesystem::exists(errorFile));
    EXPECT_TRUE(People().empty());
}

TEST_F(UserImportTest, UnreadableFileIsReported) {
    // A missing file stops the import with Ran false and shows only this message.
    const auto outcome = Import("t;44;1;0;0;0;Last Name", root.path() / "missing.txt");
    EXPECT_FALSE(outcome.Ran);
    EXPECT_EQ(ui.shown(), std::vector<ScriptedUi::Shown>(
                              {{"Invalid Import File Specified",
                                "The import file specified is invalid or cannot be opened"}}));
}

// A value the person and credential windows would refuse is never stored: a bad date or credential
// is left out and reported, the person kept; dates in the wrong order refuse the person, as the
// window does.
TEST_F(UserImportTest, ValuesTheProgramWouldRefuseAreReportedNotStored) {
    const std::string records[] = {
        "Good,2027-01-01,2027-12-31,4321,0000000000000007",
        "Feb,,2027-02-31,,",
        "Slash,,02/31/2027,,",
        "Word,tomorrow,,,",
        "Order,2027-03-01,2027-02-01,,",
        "Same,2027-03-01,2027-03-01,,",
        "Pin,,,99999999999999999999,",
        "Abc,,,,abc",
        "Neg,,,,-5",
        "Zeros,,,,00000",
        "Twenty,,,,12345678901234567890",
        "Letters,,,,abcdefghijklmnop",
    };
    std::string contents;
    for (const std::string& record : records) contents += record + "\n";
    const auto outcome = Import("t;44;1;0;0;0;Last Name;Activation Date;Expiration Date;PIN;Card",
                                root.Write("values.txt", contents));

    // All seven people stored are Good and the six credential cases; every record but Good is one
    // of the 11 problems. Feb to Same refuse the person; Pin and the card cases keep the person
    // but drop the credential.
    EXPECT_EQ(outcome.Imported, 7);
    EXPECT_EQ(outcome.Problems, 11);
    SQLite::Statement people(
        db(), "SELECT LastName, ActivationDate, ExpirationDate FROM tblUser ORDER BY UserNumber");
    std::vector<std::string> stored;
    while (people.executeStep()) {
        // getInt truncates the stored dates to whole days, so a missing date reads 0.
        stored.push_back(people.getColumn(0).getString() + "/" +
                         std::to_string(people.getColumn(1).getInt()) + "/" +
                         std::to_string(people.getColumn(2).getInt()));
    }
    const std::string none = "/0/0";
    EXPECT_EQ(stored,
              (std::vector<std::string>{"Good/" + std::to_string(int(ToOleDate(2027, 1, 1))) + "/" +
                                            std::to_string(int(ToOleDate(2027, 12, 31))),
                                        "Pin" + none, "Abc" + none, "Neg" + none, "Zeros" + none,
                                        "Twenty" + none, "Letters" + none}));
    EXPECT_EQ(Credentials(),
              (std::vector<CredentialRow>{{"Good", 1, "4321", "", 1, ""},
                                          {"Good", 8, "0000000000000007", "", 1, ""}}));
    // A 31st of February is not a date in either form, and "tomorrow" is not a date either.
    const std::string notADate = " is not a valid date\n";
    const std::string order = "Expiration Date must be after Activation Date\n";
    const std::string length = "Card must be 16 characters long.\n";
    // Equal dates are refused as well, so the expiration must be strictly later. Abc and Neg fail
    // on length; Letters has 16 characters, so it fails on its characters instead.
    EXPECT_EQ(ErrorFileLines(),
              records[1] + ",Expiration Date" + notADate +                                    //
                  records[2] + ",Expiration Date" + notADate +                                //
                  records[3] + ",Activation Date" + notADate +                                //
                  records[4] + "," + order + records[5] + "," + order +                       //
                  records[6] + ",Invalid PIN, check help file for rules concerning PINs\n" +  //
                  records[7] + "," + length + records[8] + "," + length + records[9] + "," +
                  length + records[10] + "," + length +  //
                  records[11] + ",Illegal characters in Card,  must be decimal\n");
}

TEST_F(UserImportTest, FunctionThatIsNoCredentialFunctionStopsBeforeAnything) {
    // A function outside the accepted set cancels the import before anything is stored.
    for (const char* function : {"999", "0", "3", "1024", "-1"}) {
        ScriptedUi fresh;
        const std::string layout = std::string("Night shift;44;") + function + ";0;0;0;Last Name";
        const auto outcome =
            ImportUsers(fresh, connection, layout, kData / "header.txt", errorFile, LowestDigit);
        EXPECT_FALSE(outcome.Ran) << function;
        EXPECT_EQ(fresh.shown(),
                  std::vector<ScriptedUi::Shown>(
                      {{"Import Cancelled",
                        std::string("The layout Night shift asks for credentials of function ") +
                            function + ", but there is no such function"}}));
    }
    EXPECT_FALSE(std::filesystem::exists(errorFile));
    EXPECT_TRUE(People().empty());
    // Function 512 is accepted and stored with the PIN.
    Import("t;44;512;0;0;0;Last Name;PIN", root.Write("aux.txt", "Doe,4321\n"));
    EXPECT_EQ(Credentials(), (std::vector<CredentialRow>{{"Doe", 1, "4321", "", 512, ""}}));
}

TEST_F(UserImportTest, QuotedFieldsKeepTheirDelimiters) {
    using Row = std::vector<std::string>;
    struct Case {
        std::string contents;
        std::vector<Row> people;  // last name, first name, group
        std::string errors;
    };
    // An extra field beyond the columns is ignored. An unclosed quote does not run past its line,
    // so Roe is still imported. A doubled quote reaches cleaning as a quote and is removed.
    const Case cases[] = {
        {"\"Smith, Jr.\",John,Sales\n", {{"Smith, Jr.", "John", "Sales"}}, ""},
        // The doubled quote is a quote of the value, which cleaning then removes.
        {"\"O\"\"Neil\",\"Ann\",\"\"\n", {{"ONeil", "Ann", ""}}, ""},
        {"Doe,Jane,Ops,extra\n", {{"Doe", "Jane", "Ops"}}, ""},
        {"\"Lee, Kim,Ops\nRoe,Al,Ops\n",
         {{"Roe", "Al", "Ops"}},
         "\"Lee, Kim,Ops,A quoted field is not closed\n"},
        // Without line breaks, records are counted past the quoted delimiters.
        {"\"Smith, Jr.\",John,Sales,\"Lee, Ann\",\"Kim\",\"A,B\",",
         {{"Smith, Jr.", "John", "Sales"}, {"Lee, Ann", "Kim", "A,B"}},
         ""},
    };
    for (const Case& c : cases) {
        Exec("DELETE FROM tblUser");
        // The error file is removed before each case, so a missing file means that case had no
        // errors.
        std::filesystem::remove(errorFile);
        Import("t;44;1;0;0;0;Last Name;First Name;Group", root.Write("quoted.txt", c.contents));
        SQLite::Statement query(
            db(), "SELECT LastName, FirstName, \"Group\" FROM tblUser ORDER BY UserNumber");
        std::vector<Row> people;
        while (query.executeStep()) {
            people.push_back({query.getColumn(0).getString(), query.getColumn(1).getString(),
                              query.getColumn(2).getString()});
        }
        EXPECT_EQ(people, c.people) << c.contents;
        const std::string errors = std::filesystem::exists(errorFile) ? ErrorFileLines() : "";
        EXPECT_EQ(errors, c.errors) << c.contents;
    }
}

// Only the start of an endless record is read; it goes to the error file and the next line is
// imported.
TEST_F(UserImportTest, RecordLongerThanTheLimitIsRefusedAndTheNextImported) {
    // "Doe," adds 4 characters, so "Doe," plus start fills the limit exactly, and the 300000
    // characters after it are dropped.
    const std::string start(ImportRecords::kMaxRecordCharacters - 4, 'n');
    const auto file =
        root.Write("long.txt", "Doe," + start + std::string(300000, 'n') + "\nRoe,x\n");
    const auto outcome = Import("t;44;1;0;0;0;Last Name;*Ignore*", file);
    EXPECT_EQ(outcome.Imported, 1);
    EXPECT_EQ(People(), (std::vector<PersonRow>{{"Roe", "First Name", 0}}));
    EXPECT_EQ(
        ErrorFileLines(),
        "Doe," + start + ",Record longer than 65536 characters, only its start is copied here\n");
}

// Asks to stop once the given number of records has been shown.
class CancellingUi : public ScriptedUi {
public:
    explicit CancellingUi(std::size_t after) : after_(after) {}
    // The base Progress records the text first, so after the after-th record the count matches and
    // cancellation is requested; that record still completes.
    void Progress(const std::string& text, double fraction) override {
        ScriptedUi::Progress(text, fraction);
        if (progress().size() == after_) SetCancelRequested(true);
    }

private:
    std::size_t after_;
};

TEST_F(UserImportTest, CancellationKeepsWhatWasImportedAndSaysSo) {
    // Roe's PIN "0" is invalid, so cancelling after two records reports one problem.
    const auto file = root.Write("three.txt", "Doe,\nRoe,0\nMoe,\n");
    struct Case {
        std::size_t after;
        int imported;
        std::string text;
    };
    const Case cases[] = {
        {1, 1, "Before cancellation 1 records were imported."},
        {2, 2,
         "Before cancellation 2 records were imported and 1 records had problems that prevented "
         "some part of them from being imported.  These records have been copied to the file " +
             errorFile.string() +
             ".  You can edit this file and try again, or enter these records manually."},
    };
    for (const Case& c : cases) {
        Exec("DELETE FROM tblUser");
        CancellingUi cancelling(c.after);
        const auto outcome = ImportUsers(cancelling, connection, "t;44;1;0;0;0;Last Name;PIN", file,
                                         errorFile, LowestDigit);
        EXPECT_TRUE(outcome.Cancelled);
        EXPECT_EQ(cancelling.shown(),
                  std::vector<ScriptedUi::Shown>({{"Import Canceled", c.text}}));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tblUser"), c.imported);
        // A nonzero autocommit shows that cancellation left no transaction open.
        EXPECT_NE(sqlite3_get_autocommit(db().getHandle()), 0) << "no transaction left open";
    }
}

TEST(ImportErrorFileTest, NameIsTheZeroPaddedMinuteAndNeverAnEarlierFile) {
    test::TestRoot root;
    const OleDate now = ToOleDate({2027, 1, 2, 3, 4, 5});
    // The name is the month, day, year, hour and minute, each zero-padded, with the seconds
    // dropped.
    EXPECT_EQ(ImportErrorFileName(root.path(), now), root.path() / "010220270304.txt");
    root.Write("010220270304.txt", "earlier");
    // An existing file of that name gets "-2" added instead of being reused.
    EXPECT_EQ(ImportErrorFileName(root.path(), now), root.path() / "010220270304-2.txt");
}

}  // namespace
}  // namespace tessera
