/*
 * Checks the INI reader and writer against small files written into a temporary test root. It
 * covers case-insensitive section and key lookup where the first match wins, reuse of the stored
 * section and key, the length limits on values and section listings, and saving in place so that
 * every other line is kept. Each test opens its file through WithFile, so each INI object reads
 * exactly the text the test just wrote.
 */
#include <gtest/gtest.h>

#include "TestRoot.h"
#include "base/Ini.h"

namespace tessera {
namespace {

class IniTest : public ::testing::Test {
protected:
    INI WithFile(const std::string& contents) { return INI(root.Write("t.ini", contents)); }
    test::TestRoot root;
};

// Only the first [Settings] block counts. Font lives in the later [settings] block, so its default
// comes back. Port gives 3 because the trimmed "  port = 3  " line comes before port=4.
TEST_F(IniTest, NamesMatchWithoutCaseAndTheFirstOccurrenceWins) {
    INI ini = WithFile(
        "; comment=ignored\r\n"
        "[Settings]\r\n"
        "LastOpened=Main Site\r\n"
        "  port = 3  \r\n"
        "port=4\r\n"
        ";Lastopened=commented\r\n"
        "Quoted=\"a b\"\r\n"
        "[settings]\r\n"
        "Font=second section\r\n"
        "[Other]\r\n"
        "port=9\r\n");
    EXPECT_EQ(ini.KeyGet("settings", "Lastopened", "x"), "Main Site");
    EXPECT_EQ(ini.KeyGet("SETTINGS", "PORT", "x"), "3");
    EXPECT_EQ(ini.KeyGet("Settings", "Quoted", ""), "a b");
    EXPECT_EQ(ini.KeyGet("Settings", "Font", "default"), "default");
    EXPECT_EQ(ini.KeyGet("Settings", "comment", "none"), "none");
    EXPECT_EQ(ini.KeyGet("Other", "port", ""), "9");
    EXPECT_EQ(ini.KeyGet("Missing", "port", "dflt"), "dflt");
    // KeyValue holds the result of the last lookup, which here is the default returned for the
    // missing section.
    EXPECT_EQ(ini.KeyValue, "dflt");
}

TEST_F(IniTest, NaKeepsTheStoredSectionAndKey) {
    INI ini = WithFile("[A]\nk=1\nj=2\n[B]\nk=3\n");
    EXPECT_EQ(ini.KeyGet("A", "k"), "1");
    EXPECT_EQ(ini.KeyGet(INI::kKeep, "j"), "2");
    EXPECT_EQ(ini.KeyGet("B", "k"), "3");
    // After the B lookup the stored key is k, so naming only section A reads A's k and gives 1.
    EXPECT_EQ(ini.KeyGet("A"), "1");
    EXPECT_EQ(ini.Section, "A");
    EXPECT_EQ(ini.KeyName, "k");
}

TEST_F(IniTest, ValuesAreCutToTheReadBuffer) {
    const std::string longValue(300, 'v');
    INI ini = WithFile("[S]\nk=" + longValue + "\nu=" + std::string(300, 'x') + "é\n");
    // A 300-character value comes back cut to 254 characters, and so does a 300-character default.
    EXPECT_EQ(ini.KeyGet("S", "k", ""), std::string(254, 'v'));
    EXPECT_EQ(ini.KeyGet("S", "missing", longValue).size(), 254u);
}

TEST_F(IniTest, SectionGetListsEntriesWithinItsBuffer) {
    std::string contents = "[S]\n;c\na=1\n\nb = 2\n[T]\nc=3\n[Big]\n";
    for (int i = 0; i < 300; ++i) contents += "key" + std::to_string(i) + "=value\n";
    INI ini = WithFile(contents);
    EXPECT_EQ(ini.SectionGet("s"), (std::vector<std::string>{"a=1", "b=2"}));
    // An empty section name falls back to the section stored by the previous call, which is s.
    EXPECT_EQ(ini.SectionGet(""), (std::vector<std::string>{"a=1", "b=2"}));  // stored section
    EXPECT_TRUE(ini.SectionGet(std::nullopt).empty());
    EXPECT_TRUE(ini.SectionGet("none").empty());

    const auto big = ini.SectionGet("Big");
    std::size_t characters = 0;
    // Counts each entry plus one separator. The listing of 300 keys must therefore stop early to
    // stay within 2047 characters.
    for (const auto& entry : big) characters += entry.size() + 1;
    EXPECT_LE(characters, 2047u);
    EXPECT_EQ(big.front(), "key0=value");
    EXPECT_LT(big.size(), 300u);

    EXPECT_TRUE(ini.Exists(INI::kKeep, "T"));
    EXPECT_FALSE(ini.Exists(INI::kKeep, "Empty"));
}

TEST_F(IniTest, KeySaveReplacesInsertsAndAppendsKeepingEverythingElse) {
    INI ini =
        WithFile(";Tesdat.ini\r\n[Settings]\r\nLastOpened=\r\nport=1\r\n\r\n[Other]\r\nx=1\r\n");
    // The existing key keeps its stored spelling LastOpened. NewKey goes in after port but before
    // the blank line, and the unknown section Fresh is appended at the end of the file.
    ini.KeySave("Main", "settings", "Lastopened");
    ini.KeySave("7", "Settings", "NewKey");
    ini.KeySave("v", "Fresh", "k");
    EXPECT_EQ(root.Read("t.ini"),
              ";Tesdat.ini\r\n[Settings]\r\nLastOpened=Main\r\nport=1\r\nNewKey=7\r\n\r\n"
              "[Other]\r\nx=1\r\n[Fresh]\r\nk=v\r\n");
}

TEST_F(IniTest, KeySaveCreatesAMissingFileAndRefusesLineBreaks) {
    INI ini(root.path() / "new.ini");
    ini.KeySave("1", "S", "k");
    EXPECT_EQ(root.Read("new.ini"), "[S]\r\nk=1\r\n");
    // A value with a line break would add lines of its own, so KeySave throws instead and the file
    // stays unchanged.
    EXPECT_THROW(ini.KeySave("1\r\n[Evil]", "S", "k"), std::invalid_argument);
    EXPECT_EQ(root.Read("new.ini"), "[S]\r\nk=1\r\n");
}

}  // namespace
}  // namespace tessera
