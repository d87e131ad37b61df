/*
 * Covers loading the message-text language files. It checks parsing of the tab-separated lines,
 * reporting the first bad line in a dialog, falling back to English when the chosen language file
 * is missing, and StartUp installing the shipped English file and translating the hand reader
 * event texts. All tests share a settings file that selects de. After each test, the process-wide
 * language table and hand event texts are reset so no translation leaks into the next one.
 */
#include <gtest/gtest.h>

#include "TestRoot.h"
#include "app/Startup.h"
#include "base/HandEventTexts.h"
#include "base/Ini.h"
#include "base/LanguageLoader.h"
#include "testing/FixedClock.h"
#include "testing/ScriptedUi.h"

namespace tessera {
namespace {

class LanguageTest : public ::testing::Test {
protected:
    // The fallback test reads SelectLanguage back from this file to confirm that English was
    // saved.
    void SetUp() override { root.Write("Tesdat.ini", "[Settings]\r\nSelectLanguage=de\r\n"); }
    // StartUp fills process-wide tables rather than the fixture's table, so they are emptied and
    // refilled here.
    void TearDown() override {
        ProcessLanguageTable().Clear();
        ProcessHandEventTexts().Fill();
    }

    test::TestRoot root;
    FixedClock clock{ToOleDate(2026, 12, 12)};
    clsFacility facility{root.Paths(), clock};
    ScriptedUi ui;
    LanguageTable table;
};

TEST_F(LanguageTest, LinesAreTrimmedCommentsSkippedAndTheLastFieldIsTheText) {
    const auto file = root.Write("Language/Tesmsg.xx",
                                 "\\ comment\t1\tignored\r\n"
                                 "\r\n"
                                 "   \r\n"
                                 "  65007\tProgrammdateien erzeugen  \r\n"
                                 "66618\tmiddle\tSicherung vor dem Schliessen?\r\n");
    // Blank lines, whitespace-only lines and lines starting with a backslash are skipped. The
    // middle field of a three-field line is ignored, and nullopt means no line was bad.
    EXPECT_EQ(ReadLanguageFile(file, table), std::nullopt);
    EXPECT_EQ(*table.Find(65007), "Programmdateien erzeugen");
    EXPECT_EQ(*table.Find(66618), "Sicherung vor dem Schliessen?");
    EXPECT_EQ(table.Find(1), nullptr);
}

TEST_F(LanguageTest, TheFirstBadLineIsReportedAfterTheWholeFileIsRead) {
    root.Write("Language/Tesmsg.de", "100\tEins\n100\tNochmal\nno tab here\n200\tZwei\n");
    facility.Language = "de";
    LoadLanguage(facility, table, ui);
    EXPECT_EQ(
        ui.shown(),
        (std::vector<ScriptedUi::Shown>{
            {"Error Loading Language File",
             "An error occured while loading the language file at the line - 100\tNochmal"}}));
    EXPECT_EQ(*table.Find(100), "Eins");
    EXPECT_EQ(*table.Find(200), "Zwei");
}

TEST_F(LanguageTest, AHugeBadLineIsShownCut) {
    root.Write("Language/Tesmsg.de", "100\tEins\n" + std::string(1000000, 'x') + "\n");
    facility.Language = "de";
    LoadLanguage(facility, table, ui);
    ASSERT_EQ(ui.shown().size(), 1u);
    // The bad line is shown as its first 80 characters followed by its full length, so a
    // million-character line cannot fill the dialog.
    EXPECT_EQ(ui.shown()[0].text,
              "An error occured while loading the language file at the line - " +
                  std::string(80, 'x') + "... (1000000 characters)");
}

TEST_F(LanguageTest, AMissingLanguageFallsBackToEnglishOnceAndRemembersIt) {
    root.Write("Language/Tesmsg.en", "100\tOne\n");
    facility.Language = "de";
    LoadLanguage(facility, table, ui);
    EXPECT_EQ(ui.shown(), (std::vector<ScriptedUi::Shown>{
                              {"Tesmsg.de Is Missing",
                               "The Language file for the currently selected language is missing. "
                               "The language is being set to English."}}));
    EXPECT_EQ(facility.Language, "en");
    EXPECT_EQ(*table.Find(100), "One");
    // The fallback is written to the settings file, so the second load below finds en and shows
    // nothing.
    EXPECT_EQ(INI(root.path() / "Tesdat.ini").KeyGet("settings", "SelectLanguage"), "en");

    ScriptedUi nextStart;
    LoadLanguage(facility, table, nextStart);
    EXPECT_TRUE(nextStart.shown().empty());
}

TEST_F(LanguageTest, BothFilesMissingLeavesTheDefaults) {
    table.Add(1, "stale");
    facility.Language = "de";
    LoadLanguage(facility, table, ui);
    EXPECT_EQ(ui.shown(),
              (std::vector<ScriptedUi::Shown>{
                  {"Tesmsg.de Is Missing",
                   "The language file for the currently selected language and the English "
                   "language file are both missing. The language will default to English."}}));
    // With neither file present the selected language is left as de. The next load with en then
    // names Tesmsg.en as the missing file.
    EXPECT_EQ(facility.Language, "de");

    ScriptedUi english;
    facility.Language = "en";
    LoadLanguage(facility, table, english);
    EXPECT_EQ(english.shown().size(), 1u);
    EXPECT_EQ(english.shown()[0].title, "Tesmsg.en Is Missing");
}

TEST_F(LanguageTest, StartUpInstallsEnglishAndTranslatesTheHandReaderEvents) {
    root.Write("Language/Tesmsg.de", "2514\tPuffer leer\n");
    auto started = StartUp(root.Paths(), clock, ui);
    ASSERT_NE(started, nullptr);
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_EQ(started->Language, "de");
    // Language comes from the de setting in Tesdat.ini, and LanguagePath points at the TesdatText
    // file for that language.
    EXPECT_EQ(started->LanguagePath, (root.path() / "Language" / "TesdatText.de").string());
    EXPECT_EQ(root.Read("Language/Tesmsg.en"), ShippedEnglishLanguage());
    // Event 0 takes its text from the de file, and 53 keeps an English text that the de file
    // lacks. Event 56 is empty.
    EXPECT_EQ(ProcessHandEventTexts().Get(0), "Puffer leer");
    EXPECT_EQ(ProcessHandEventTexts().Get(53), "Door Re-Closed");
    EXPECT_EQ(ProcessHandEventTexts().Get(56), "");
}

TEST_F(LanguageTest, TheShippedEnglishFileLoadsWithoutErrors) {
    const auto file = root.Write("Language/Tesmsg.en", std::string(ShippedEnglishLanguage()));
    // Guards the shipped English text: it must parse with no bad line and must contain known
    // entries.
    EXPECT_EQ(ReadLanguageFile(file, table), std::nullopt);
    EXPECT_EQ(*table.Find(100506), "Connection to database is closed.  Operation failed");
    EXPECT_EQ(*table.Find(2569), "Door Never Opened");
}

}  // namespace
}  // namespace tessera
