/*
 * Tests the door program writer clsFileDoorProg byte for byte, along with the CAP index file, the
 * exported user list and ApplyCardMask. A FixedClock keeps every timestamp line the same on each
 * run. The other tests cover list limits, user ID formatting, and cleaning field separators,
 * control characters and broken bytes out of names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "TestRoot.h"
#include "catalog/FunctionTypes.h"
#include "programming/CapIndexFile.h"
#include "programming/DoorProgramFile.h"
#include "programming/ExportedUserEntry.h"
#include "testing/FixedClock.h"

namespace tessera {
namespace {

class DoorProgramFileTest : public ::testing::Test {
protected:
    DoorProgramFileTest() {
        facility.FacilityName = "Main Office";
        facility.FaciltyNumber = 1;
        facility.UseVantor = true;
        facility.VTRSiteCode = 10;
    }

    test::TestRoot root;
    // The clock reads 14:07:09; the files print this as "02:07:00 PM, 03/05/26", without the
    // seconds.
    FixedClock clock{ToOleDate({2026, 3, 5, 14, 7, 9})};
    clsFacility facility{root.Paths(), clock};
};

TEST_F(DoorProgramFileTest, TheWholeFileByteForByte) {
    clsFileDoorProg file(facility);
    ASSERT_TRUE(file.SetHeaderInfo("Front Door", 8, 7, clock.Now(), "None", 1, false, false, 0));
    EXPECT_EQ(file.DoorFileName(), "00100100.D07");
    file.AddTimeZoneString("00007F592300");
    file.AddTimeZoneString("000000592300");
    file.AddHolidayString("000025122402000026122402");
    const OleDate activation = ToOleDate(2026, 1, 1);
    const OleDate expiration = ToOleDate(2027, 6, 30);
    // The last-but-three argument becomes the user prefix as six hex digits: 1 gives |000001|, 0
    // gives no prefix (the Noether line), and 0x12345678 keeps its low six digits, |345678|.
    file.AddAccessRight("Hopper, Grace", kFnNormal, 1, "1234", "1", "99", 1, 0, 0, 8);
    file.AddAccessRight("Lovelace, Ada", kFnToggle, 8, "0000000400000001", "11", "55", 2, 0,
                        activation, 8);
    file.AddAccessRight("Lovelace, Ada", kFnToggle, 8, "0000000400000001", "11", "55", 3,
                        expiration, activation, 10);
    file.AddAccessRight("Turing, Alan", kFnDeleteWithAudit, 2, "0B00000012345601",
                        "00100000000000000000", "", 4, 0, 0, 8);
    file.AddAccessRight("Noether, Emmy", kFnTRAux, 4, "0100000000000042", "10000001", "", 0, 0, 0,
                        8);
    file.AddAccessRight("Curie, Marie", kFnFreeze, 32, "77", "1", "", 0x12345678, 0, 0, 8);
    const std::string expected =
        "Main Office;;FF;;0;00007F02;;\r\n"
        "None;0;;;;00007F592300;000000592300;;\r\n"
        "Front Door;;;;;000025122402000026122402;;\r\n"
        "02:07:00 PM, 03/05/26;1111111111111111000000000000000000000;0;;;;\r\n"
        "|000001|Hopper, Grace;1234?;;1;1;1000000000000000;1000;;;;;;\r\n"
        "|000002|Lovelace, Ada;;;4;1;1100000000000000;1000;0000000400000001;;4FE6;;0000000A17D78401;\r\n"
        "|000003|Lovelace, Ada;55?;;4;1;1100000000000000;1000;0000000400000001;;4FE6;5207;0000000A17D78401;\r\n"
        "|000004|Turing, Alan;;0B00000012345601;1;3;0010000000000000;1000;;;;;;\r\n"
        "Noether, Emmy;;0100000000000042;1;1;1000000100000000;0100;;;;;;\r\n"
        "|345678|Curie, Marie;;;5;1;1000000000000000;1000;;;;;;\r\n";
    // Contents are built in memory, so they can be checked before any path is set.
    EXPECT_EQ(file.Contents(), expected);

    // WriteFile fails until SetPath names a folder, and it then writes the file under
    // DoorFileName().
    EXPECT_FALSE(file.WriteFile());  // no folder yet
    ASSERT_TRUE(file.SetPath(root.path()));
    ASSERT_TRUE(file.WriteFile());
    EXPECT_EQ(root.Read("00100100.D07"), expected);
}

TEST_F(DoorProgramFileTest, LockAndLeaveFirstPersonInAutoUnlocksAndTheDaylightRule) {
    // TZ is set to a zone with daylight saving while the header and auto-unlock lines are built,
    // and it is unset before Contents is read.
    setenv("TZ", "America/New_York", 1);
    clsFileDoorProg file(facility);
    file.SetHeaderInfo("Back", 9, 123, clock.Now(), "None", 1, true, true, 1);
    file.AddAutoUnlockString("00083E01;30173E02");
    unsetenv("TZ");
    const std::string contents = file.Contents();
    // Door 123 keeps only its last two digits in the suffix, ".D23".
    EXPECT_EQ(file.DoorFileName(), "00100101.D23");
    EXPECT_EQ(contents.substr(0, contents.find("\r\n")), "Main Office;;FE;;1;00083E01;30173E02;;");
    EXPECT_NE(contents.find("\r\nNone;1;B0123022;;;;\r\n"), std::string::npos);
}

TEST_F(DoorProgramFileTest, ListsHaveTheirLimitsAndUserLinesGrow) {
    clsFileDoorProg file(facility);
    // The time zone list holds 17 entries, the holiday list 33 and the auto-unlock list 17. The
    // next add returns false and is not stored.
    for (int i = 0; i < 17; ++i) EXPECT_TRUE(file.AddTimeZoneString("00007F592300"));
    EXPECT_FALSE(file.AddTimeZoneString("00007F592300"));
    for (int i = 0; i < 33; ++i) EXPECT_TRUE(file.AddHolidayString("h"));
    EXPECT_FALSE(file.AddHolidayString("h"));
    for (int i = 0; i < 17; ++i) EXPECT_TRUE(file.AddAutoUnlockString("a"));
    EXPECT_FALSE(file.AddAutoUnlockString("a"));
    for (int i = 1; i <= 101; ++i)
        file.AddAccessRight("User " + std::to_string(i), kFnNormal, 1, "1234", "1", "", i, 0, 0, 1);
    EXPECT_EQ(file.UserCount(), 101u);
    const std::string contents = file.Contents();
    // Users keep the order they were added in, and their IDs are in hex: 100 is 0x64, giving
    // |000064|, and 101 gives |000065|.
    EXPECT_LT(contents.find("|000064|User 100;"), contents.find("|000065|User 101;"));
}

TEST_F(DoorProgramFileTest, NamesNeverCarryTheFieldSeparatorOrControlCharactersIntoTheFiles) {
    clsFileDoorProg file(facility);
    ASSERT_TRUE(file.SetHeaderInfo("Front;Door", 8, 7, clock.Now(), "None", 1, false, false, 0));
    file.AddAccessRight("Semi;Colon\tX", kFnNormal, 1, "1234", "1", "", 1, 0, 0, 8);
    file.AddAccessRight("Plain, Name", kFnNormal, 1, "1235", "1", "", 2, 0, 0, 8);
    const std::string contents = file.Contents();
    EXPECT_NE(contents.find("\r\nFront,Door;;;;"), std::string::npos);
    const auto line = [&](const std::string& start) {
        const auto at = contents.find(start);
        return contents.substr(at, contents.find("\r\n", at) - at);
    };
    const std::string odd = line("|000001|");
    const std::string plain = line("|000002|");
    // ';' becomes ',' and the tab becomes a space, so a name cannot open an extra field.
    EXPECT_EQ(odd.substr(0, 20), "|000001|Semi,Colon X");
    // The same count of separators proves the odd name kept the line's field layout.
    EXPECT_EQ(std::count(odd.begin(), odd.end(), ';'), std::count(plain.begin(), plain.end(), ';'));

    clsFileCapIndex index;
    ASSERT_TRUE(index.SetExportPath(root.path()));
    index.AddHeaderLine(clock.Now(), "", "", "");
    // The index file cleans door names the same way, changing ';' to ','.
    index.AddDoorLine(7, "Front;Door", 1, "Main Office", 1, "~", "00000000", false, 8);
    ASSERT_TRUE(index.WriteCapIndex());
    EXPECT_NE(root.Read("Capindex.ndx").find(";Main Office;~;Front,Door;00100100.D07;"),
              std::string::npos);
}

// Names stored before they were checked: a lead byte used to take the separator and a PIN
// digit with it, and the lock refused the line.
TEST_F(DoorProgramFileTest, BrokenBytesInNamesBecomeQuestionMarksAndKeepEveryField) {
    // Each byte that is not part of well-formed UTF-8 becomes one '?', as in "Main\xC3" to
    // "Main?", while the fields around it stay whole.
    facility.FacilityName = "Main\xC3";
    clsFileDoorProg file(facility);
    ASSERT_TRUE(
        file.SetHeaderInfo("Front\xE9", 8, 7, clock.Now(), "Gr\xE2\x82", 1, false, false, 0));
    file.AddAccessRight("Bad, \xFF\xFE", kFnNormal, 1, "105968", "1", "", 1, 0, 0, 8);
    file.AddAccessRight("M\xC3\xBCller, Zo\xC3\xAB", kFnNormal, 1, "105969", "1", "", 2, 0, 0, 8);
    EXPECT_EQ(file.Contents(),
              "Main?;;FF;;0;00007F02;;\r\n"
              "Gr??;0;;;;;\r\n"
              "Front?;;;;;;\r\n"
              "02:07:00 PM, 03/05/26;1111111111111111000000000000000000000;0;;;;\r\n"
              "|000001|Bad, ??;105968?;;1;1;1000000000000000;1000;;;;;;\r\n"
              "|000002|M\xFCller, Zo\xEB;105969?;;1;1;1000000000000000;1000;;;;;;\r\n");

    clsExportedUserEntry entry;
    entry.AddUser("Bad, \xFF\xFE;x", ExportedFunctionCode(kFnNormal));
    // Unlike the door file, the exported user list drops ';' entirely instead of changing it to
    // ','.
    EXPECT_EQ(entry.UserString(), " ;Bad, ??x;");

    clsFileCapIndex index;
    ASSERT_TRUE(index.SetExportPath(root.path()));
    index.AddHeaderLine(clock.Now(), "", "", "");
    index.AddDoorLine(7, "Front\xE9", 1, "Main\xC3", 1, "~", "00000000", false, 8);
    ASSERT_TRUE(index.WriteCapIndex());
    EXPECT_NE(root.Read("Capindex.ndx").find(";Main?;~;Front?;00100100.D07;"), std::string::npos);
}

TEST_F(DoorProgramFileTest, CardMaskAndExportedUserList) {
    // An empty mask keeps the first 16 characters. A '1' keeps the character at that position, so
    // "10101" keeps positions 0, 2 and 4, giving "024". A mask longer than the card keeps the
    // whole card.
    EXPECT_EQ(ApplyCardMask("0123456789ABCDEFGH", "", facility), "0123456789ABCDEF");
    EXPECT_EQ(ApplyCardMask("0123456789", "1010100000000000000000000000000000000", facility),
              "024");
    EXPECT_EQ(ApplyCardMask("01", "1111", facility), "01");

    clsExportedUserEntry entry;
    entry.AddUser("Hopper, Grace", ExportedFunctionCode(kFnNormal));
    entry.AddUser("Semi;Colon", ExportedFunctionCode(kFnToggle));
    entry.AddUser("Frozen", ExportedFunctionCode(kFnFreeze));
    entry.AddUser("Alarm", ExportedFunctionCode(kFnDeleteWithAudit));
    // Each user adds a code and a name, each closed by ';': a space for normal, then T, L and A
    // for the other three functions.
    EXPECT_EQ(entry.UserString(), " ;Hopper, Grace;T;SemiColon;L;Frozen;A;Alarm;");
    entry.SetDateStamp(clock.Now());
    // The date stamp is cut to the minute, so the clock's 9 seconds become 0.
    EXPECT_EQ(FromOleDate(entry.DateStamp()).second, 0);
}

TEST_F(DoorProgramFileTest, TheIndexFileByteForByte) {
    clsFileCapIndex index;
    ASSERT_TRUE(index.SetExportPath(root.path()));
    index.AddHeaderLine(clock.Now(), "", "", "");
    // A header with no door lines writes nothing and returns false.
    EXPECT_FALSE(index.WriteCapIndex());  // no door line: nothing written
    EXPECT_FALSE(std::filesystem::exists(root.path() / "Capindex.ndx"));

    // A second header line replaces the first; the file below holds only this one.
    index.AddHeaderLine(clock.Now(), "0000000000000000", "04ABC", "7");
    index.AddDoorLine(7, "Front Door", 1, "Main Office", 1, "~", "00000000", false, 8);
    index.AddDoorLine(12, "Controller", 1, "Main Office", 1, "~", "00000000", true, 4);
    index.AddDoorLine(13, "Hand Reader", 1, "Main Office", 1, "~", "00000000", false, 3);
    ASSERT_TRUE(index.WriteCapIndex());
    // The controller door (true) gets an ".E12" file and a trailing 1. The door whose last
    // argument is 3 stops after its name and has no file name or later fields.
    EXPECT_EQ(
        root.Read("Capindex.ndx"),
        "0;04ABC;0000000000000000;6D;DIRO Version 4.0;CAP Index File;@TS:02:07:00 PM, 03/05/26;;F\r\n"
        "1;1;7;F001-G001-P0007;Main Office;~;Front Door;00100100.D07;F;00000000;0;\r\n"
        "1;1;12;F001-G001-P0012;Main Office;~;Controller;00100100.E12;F;00000000;1;\r\n"
        "1;1;13;F001-G001-P0013;Main Office;~;Hand Reader;\r\n");

    // Removing the door lines rewrites the file so that only the header remains.
    ASSERT_TRUE(index.RemoveAllDoorLines());
    EXPECT_EQ(
        root.Read("Capindex.ndx"),
        "0;04ABC;0000000000000000;6D;DIRO Version 4.0;CAP Index File;@TS:02:07:00 PM, 03/05/26;;F\r\n");
    EXPECT_TRUE(clsFileCapIndex::DeleteCapIndexFile(root.path()));
    EXPECT_FALSE(std::filesystem::exists(root.path() / "Capindex.ndx"));
    EXPECT_EQ(DoorFileNameFor(1, 1, 7), "00100100.D07");
}

}  // namespace
}  // namespace tessera
