/*
 * Tests reading, writing and changing the Tesdat.ini settings file through clsFacility. A missing
 * file is created with default lines, values are parsed into the facility, and a damaged file
 * leads to a delete question. Saving rewrites the known keys while keeping their spelling, and
 * ChangeSetting checks a key and value before storing them. Folder defaults are built from the
 * test root returned by R().
 */
#include <gtest/gtest.h>

#include "TestRoot.h"
#include "base/Ini.h"
#include "base/Settings.h"
#include "testing/FixedClock.h"
#include "testing/ScriptedUi.h"

namespace tessera {
namespace {

constexpr const char* kBrokenFileTitle = "Error";

class SettingsTest : public ::testing::Test {
protected:
    std::string R() const { return root.path().string(); }
    std::string SettingsText() const { return root.Read("Tesdat.ini"); }
    void WriteSettings(const std::string& contents) { root.Write("Tesdat.ini", contents); }

    test::TestRoot root;
    FixedClock clock{ToOleDate(2026, 12, 12)};
    clsFacility facility{root.Paths(), clock};
    ScriptedUi ui;
};

TEST_F(SettingsTest, ANewFileHasExactlyTheTwentyFourDefaultLines) {
    ASSERT_TRUE(ReadSettings(facility, ui));
    // Twenty-two keys follow the comment and section lines. The export folders default to Export
    // under the root, and the backup folder defaults to the root itself.
    const std::string expected =
        ";Tesdat.ini\r\n[Settings]\r\nport=1\r\nExportsetting=1\r\n"
        "exportnetwork=" +
        R() + "/Export\r\nexportdevice=" + R() +
        "/Export\r\n"
        "BackupLocation=" +
        R() +
        "\r\nBackupPrompt=True\r\nusewarnings=True\r\nShowIcons=True\r\n"
        "LastOpened=\r\nAuditqty=100000000\r\nSaveAuditPurge=True\r\nShowDoorDetails=True\r\n"
        "ShowUserDetails=True\r\nUsePin=True\r\nUseCard=True\r\nUseiButton=True\r\n"
        "UsePalmgate=False\r\n"
        "AuditsToSave=01010001011001100000000010000001000000000010001000000000\r\n"
        "SelectLanguage=en\r\nAccessRightsWindowState=ShowTZDefs\r\nFont=MS Sans Serif\r\n"
        "ProxCardType=26\r\n";
    EXPECT_EQ(SettingsText(), expected);
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(SettingsTest, ReadFillsTheSettingsObject) {
    // The lower-case section header still matches. Booleans accept False, false and 0 as false and
    // -1 as true. ExportSetting keeps only the leading 2 of "2 (network)".
    WriteSettings(
        "[settings]\nusewarnings=False\nShowIcons=0\nLastOpened=Main Site\nport=3\n"
        "SaveAuditPurge=false\nAuditqty=5000\nExportSetting=2 (network)\nexportdevice=/mnt/quip\n"
        "BackupLocation=/backups\nBackupPrompt=False\nShowDoorDetails=False\nShowUserDetails=-1\n"
        "SelectLanguage=de\nProxCardType=37\nTransferTool=/opt/sim\n");
    ASSERT_TRUE(ReadSettings(facility, ui));
    EXPECT_FALSE(facility.UseWarnings);
    EXPECT_FALSE(facility.ShowIcons);
    EXPECT_EQ(facility.LastOpened, "Main Site");
    EXPECT_EQ(facility.ComPort, 3);
    EXPECT_FALSE(facility.SavePurgedAudits);
    EXPECT_EQ(facility.AuditQtyMax, 5000);
    EXPECT_EQ(facility.ExportSetting, 2);
    EXPECT_EQ(facility.ExportPathDevice, "/mnt/quip");
    EXPECT_EQ(facility.ExportPathNetwork, R() + "/Export");  // missing key
    // With ExportSetting 2 the network path is used, and that path kept its default.
    EXPECT_EQ(facility.ExportPath(), R() + "/Export");
    EXPECT_EQ(facility.BackupLocation, "/backups");
    EXPECT_FALSE(facility.PromptBeforeBackup);
    EXPECT_FALSE(facility.ShowDoorDetails);
    EXPECT_TRUE(facility.ShowUserDetails);
    EXPECT_EQ(facility.Language, "de");
    EXPECT_EQ(facility.ProxCardType, "37");
    EXPECT_EQ(facility.TransferTool, "/opt/sim");
    // Keys absent from the file keep their defaults, from the encryption key through the desk
    // reader.
    EXPECT_EQ(facility.EncryptionKey, "QJX");
    EXPECT_EQ(facility.HandReaderPort, 3001);
    EXPECT_EQ(facility.HandReaderSerialDevice, "/dev/ttyS{index}");
    EXPECT_EQ(facility.KeyReaderSerialDevice, "/dev/ttyS{index}");
    EXPECT_EQ(facility.DeskCardReader, "none");
    // Reading never writes the missing exportnetwork key back into the file.
    EXPECT_EQ(SettingsText().find("exportnetwork"), std::string::npos);
}

TEST_F(SettingsTest, ExportPathFollowsTheProgrammingMethod) {
    facility.ExportPathDevice = "/device";
    facility.ExportPathNetwork = "/network";
    // Only 1 and 2 choose a configured path; 0, 3 and -1 all fall back to Export under the root.
    const std::pair<int, std::string> cases[] = {{0, R() + "/Export"},
                                                 {1, "/device"},
                                                 {2, "/network"},
                                                 {3, R() + "/Export"},
                                                 {-1, R() + "/Export"}};
    for (const auto& [setting, path] : cases) {
        facility.ExportSetting = setting;
        EXPECT_EQ(facility.ExportPath().string(), path) << setting;
    }
}

TEST_F(SettingsTest, ABadValueAsksToDeleteTheFileAndEndsEitherWay) {
    // COM1 is not a number for port, which makes the file damaged.
    const std::string broken = "[Settings]\nport=COM1\n";
    const std::string question = "There is an error in the ini file " + R() +
                                 "/Tesdat.ini  Deleteing the file will reset all the settings to "
                                 "their default values.  Would you like to delete this file now?";
    WriteSettings(broken);
    ui.QueueAnswer(Answer::No);
    EXPECT_FALSE(ReadSettings(facility, ui));
    EXPECT_EQ(ui.shown().back(), (ScriptedUi::Shown{kBrokenFileTitle, question}));
    // Answering No leaves the damaged file untouched, and the read still fails.
    EXPECT_EQ(SettingsText(), broken);

    ui.QueueAnswer(Answer::Yes);
    // Answering Yes deletes the file, but this read still fails as well.
    EXPECT_FALSE(ReadSettings(facility, ui));
    EXPECT_FALSE(std::filesystem::exists(root.path() / "Tesdat.ini"));

    EXPECT_TRUE(ReadSettings(facility, ui));  // the next start begins with defaults
    EXPECT_EQ(facility.ComPort, 1);
}

TEST_F(SettingsTest, AnEmptyOrBinaryFileIsDamagedNotDefaults) {
    // An empty file and a handful of binary bytes both get the delete question rather than
    // defaults.
    for (const std::string& damaged : {std::string(), std::string("\x7f"
                                                                  "ELF\0\0\x01",
                                                                  7)}) {
        WriteSettings(damaged);
        ui.QueueAnswer(Answer::No);
        EXPECT_FALSE(ReadSettings(facility, ui));
        EXPECT_EQ(ui.shown().back().title, kBrokenFileTitle);
        EXPECT_EQ(SettingsText(), damaged);
    }
}

TEST_F(SettingsTest, SaveWritesTheWholeSetKeepingKeyNamesAndOtherLines) {
    ASSERT_TRUE(ReadSettings(facility, ui));
    facility.LastOpened = "Main Site";
    facility.ComPort = 4;
    facility.UseWarnings = false;
    facility.ProxCardType = "35";
    ASSERT_TRUE(SaveSettings(facility, ui));
    const std::string text = SettingsText();
    // Keys keep the spellings of the default file, such as the lower-case usewarnings, and Font
    // keeps its line.
    EXPECT_NE(text.find("\r\nLastOpened=Main Site\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nport=4\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nusewarnings=False\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nFont=MS Sans Serif\r\n"), std::string::npos);
    EXPECT_EQ(text.find("EncryptionKey"), std::string::npos);  // extras are never written

    // A fresh facility reads the saved values back.
    clsFacility reread(root.Paths(), clock);
    ASSERT_TRUE(ReadSettings(reread, ui));
    EXPECT_EQ(reread.LastOpened, "Main Site");
    EXPECT_EQ(reread.ComPort, 4);
    EXPECT_EQ(reread.ProxCardType, "35");
}

TEST_F(SettingsTest, SaveAsksBeforeRecreatingAMissingFile) {
    const ScriptedUi::Shown question{
        "Ini Fle Missing",
        "The initialization file Tesdat.ini is missing.  Would you like to create a new one "
        "using default settings?"};
    facility.LastOpened = "Main Site";
    ui.QueueAnswer(Answer::No);
    // Saving with no file asks first. Answering No writes nothing and reports failure.
    EXPECT_FALSE(SaveSettings(facility, ui));
    EXPECT_FALSE(std::filesystem::exists(root.path() / "Tesdat.ini"));

    ui.QueueAnswer(Answer::Yes);
    EXPECT_TRUE(SaveSettings(facility, ui));
    EXPECT_NE(SettingsText().find("LastOpened=Main Site"), std::string::npos);
    // The question was asked once per save.
    EXPECT_EQ(ui.shown(), (std::vector<ScriptedUi::Shown>{question, question}));
}

TEST_F(SettingsTest, OnlyACapitalDriveSpellingOfTheRootIsRewritten) {
    // Only the exact root spelled with a capital C: is replaced by the given root. A subfolder, an
    // already matching spelling or a path without a drive all give nullopt.
    EXPECT_EQ(RewrittenBackupLocation("C:\\CorvaneTessera", "c:\\CorvaneTessera"),
              "c:\\CorvaneTessera");
    EXPECT_EQ(RewrittenBackupLocation("C:\\CorvaneTessera\\Sub", "c:\\CorvaneTessera"),
              std::nullopt);
    EXPECT_EQ(RewrittenBackupLocation("c:\\CorvaneTessera", "c:\\CorvaneTessera"), std::nullopt);
    EXPECT_EQ(RewrittenBackupLocation("/home/x/CorvaneTessera", "/home/x/CorvaneTessera"),
              std::nullopt);
}

TEST_F(SettingsTest, ChangeSettingChecksKeyAndValue) {
    ASSERT_TRUE(ReadSettings(facility, ui));
    // A non-empty return is the error text. An unknown key or an unparsable value changes nothing,
    // so UseWarnings is still true afterwards.
    EXPECT_EQ(ChangeSetting(facility, ui, "nonsense", "1"), "Unknown setting: nonsense");
    EXPECT_EQ(ChangeSetting(facility, ui, "usewarnings", "maybe"),
              "Invalid value for usewarnings: maybe");
    EXPECT_EQ(ChangeSetting(facility, ui, "Auditqty", "many"), "Invalid value for Auditqty: many");
    EXPECT_TRUE(facility.UseWarnings);

    // The key matches without regard to case, and the value is stored as False under the key's
    // usual spelling.
    EXPECT_EQ(ChangeSetting(facility, ui, "USEWARNINGS", "false"), "");
    EXPECT_FALSE(facility.UseWarnings);
    EXPECT_NE(SettingsText().find("\r\nusewarnings=False\r\n"), std::string::npos);

    EXPECT_EQ(ChangeSetting(facility, ui, "transfertool", "/opt/locksim"), "");
    // transfertool is saved under the spelling TransferTool.
    EXPECT_EQ(INI(root.path() / "Tesdat.ini").KeyGet("Settings", "TransferTool"), "/opt/locksim");
    // Blanks around a folder are dropped, as the settings window drops them.
    EXPECT_EQ(ChangeSetting(facility, ui, "BackupLocation", "  /mnt/backups "), "");
    EXPECT_EQ(facility.BackupLocation, "/mnt/backups");
}

TEST_F(SettingsTest, SecretsAreNeverShown) {
    ASSERT_TRUE(ReadSettings(facility, ui));
    // Every value listed by DescribeSettings is searched for the two hidden values, one of them
    // the encryption key checked earlier.
    for (const auto& setting : DescribeSettings(facility)) {
        EXPECT_EQ(setting.value.find("QJX"), std::string::npos);
        EXPECT_EQ(setting.value.find("583920"), std::string::npos);
    }
}

}  // namespace
}  // namespace tessera
