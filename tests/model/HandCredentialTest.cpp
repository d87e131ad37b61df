/*
 * Tests hand-reader credentials: template states, the reader settings string, reader ID rules and
 * generation, the offline enrolment list file and the rules for saving a hand credential. The
 * fixture writes the list into the root's Export folder. It saves a person whose last name has a
 * non-ASCII letter, so the tests check how the list encodes names. AddHand stores another owner's
 * hand with its reader ID in PlusPin. Saving a hand credential needs the user to be enrolled or on
 * the offline list, so AddToOfflineEnrolList must run before such a save.
 */
#include "catalog/CredentialTypes.h"
#include "model/HandCredential.h"
#include "model/OfflineEnrolList.h"
#include "model/Person.h"
#include "platform/Files.h"
#include "store/CredentialFixture.h"

namespace tessera {
namespace {

class HandCredentialTest : public test::CredentialFixture {
protected:
    HandCredentialTest() {
        facility.ExportSetting = 0;  // the root's Export folder
        EnsureFolder(facility.ExportPath());
        person.LastName = "Müller";
        person.FirstName = "Jane";
        EXPECT_EQ(person.Save(), kSuccess);
    }

    void AddHand(std::int32_t owner, const std::string& ID) {
        CredentialRecord hand;
        hand.OwnerId = owner;
        hand.cType = kCredHand;
        hand.cFunction = 1;
        hand.Value = std::string(kSpecialEnrolTemplate);
        hand.PlusPin = ID;
        EXPECT_EQ(credentialStore.SaveCredential(hand), kSuccess);
    }
    std::string ListBytes() { return ReadWholeFile(OfflineEnrolListFile(facility)); }
    bool Save(clsCredential& credential, const HandCredentialEntry& entry) {
        return SaveHandCredential(ui, connection, person, credential, entry);
    }
    // Counts hand credentials (type 32) owned by the fixture's person.
    std::int64_t HandsHeld() {
        return Count("SELECT COUNT(*) FROM Credential WHERE CredType = 32 AND CredOwnersUID = " +
                     std::to_string(person.ID));
    }

    clsPerson person{connection};
};

TEST(HandTemplateStateTest, StateFollowsTheTemplate) {
    // Empty means not enrolled, and eighteen F characters mean special enrolment. Other
    // 18-character strings count as enrolled, while 17 or 19 characters are errors.
    const std::pair<std::string, std::string> cases[] = {
        {"", "Not Enrolled"},
        {"FFFFFFFFFFFFFFFFFF", "Special Enroll"},
        {"0123456789ABCDEF0", "Error"},
        {"0123456789ABCDEF012", "Error"},
        {"0123456789ABCDEF01", "Enrolled"},
    };
    for (const auto& [handTemplate, state] : cases)
        EXPECT_EQ(TemplateState(handTemplate), state) << handTemplate;
}

TEST(HandSettingsTest, ThresholdThenMenuLevel) {
    // Settings are written and read as threshold;menu level, and an empty string gives menu level
    // 0.
    EXPECT_EQ(WriteHandSettings({120, 4}), "120;4");
    const HandSettings read = ReadHandSettings("120;4");
    EXPECT_EQ(read.RejectThreshold, 120);
    EXPECT_EQ(read.MenuLevel, 4);
    EXPECT_EQ(ReadHandSettings("").MenuLevel, 0);
}

TEST(ReaderIdTest, RulesWithTheirMessages) {
    const ScriptedUi::Shown digits{"Code/PIN Invalid",
                                   "Code/PIN must be a number with between 1 and 10 digits"};
    struct Case {
        const char* ID;
        int minLength;
        std::optional<ScriptedUi::Shown> refusal;
    };
    // An ID must have 1 to 10 digits, no leading zero and at least minLength characters. Each
    // refusal shows exactly one message, and an accepted ID shows none.
    const Case cases[] = {
        {"0123", 1, ScriptedUi::Shown{"Data Entry Error", "Card or PIN cannot have leading zeros"}},
        {"12345678901", 1, digits},
        {"", 1, digits},
        {"12a4", 1, digits},
        {"123", 4,
         ScriptedUi::Shown{"Data Entry Error",
                           "Card or PIN must be at least 4 character(s) long."}},
        {"1234567890", 1, std::nullopt},
        {"7", 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ID);
        ScriptedUi ui;
        EXPECT_EQ(CheckReaderId(ui, c.ID, c.minLength), !c.refusal);
        if (c.refusal)
            EXPECT_EQ(ui.shown(), std::vector{*c.refusal});
        else
            EXPECT_TRUE(ui.shown().empty());
    }
}

TEST_F(HandCredentialTest, GeneratedIdSkipsOneAnotherHandHolds) {
    AddHand(AddPerson("Roe", "Rick"), "4821");
    facility.AutoPinGenerationDigits = 4;
    // Each draw gives one digit. The first four make 4821, which Rick's hand already holds, so it
    // is skipped and the next four make 4822.
    const int drawn[] = {4, 8, 2, 1, 4, 8, 2, 2};
    int next = 0;
    clsCredential credential;
    credential.OwnerId = person.ID;
    const auto ID =
        GenerateReaderId(ui, connection, credential, [&](int, int) { return drawn[next++]; });
    EXPECT_EQ(ID, "4822");
}

TEST_F(HandCredentialTest, OfflineListTakesEachUserOnce) {
    const HandCredentialEntry entry{"", "4821", 1, {120, 4}};
    // A list line is ID#last;first##, eighteen zeros, then threshold and menu level, ended by
    // CRLF. The ü is written as the single byte 0xFC.
    const std::string line = "4821#M\xFCller;Jane##000000000000000000;120;4\r\n";
    ASSERT_TRUE(AddToOfflineEnrolList(ui, facility, person, entry));
    EXPECT_EQ(ListBytes(), line);

    person.FirstName = "JANE";  // the same entry, other case
    ASSERT_TRUE(AddToOfflineEnrolList(ui, facility, person, entry));
    // Adding the same ID with the first name in another case leaves the file unchanged.
    EXPECT_EQ(ListBytes(), line);

    person.FirstName = "Jane";
    // A different ID is appended, with empty settings written as 0;0.
    ASSERT_TRUE(AddToOfflineEnrolList(ui, facility, person, {"", "77", 1, {}}));
    EXPECT_EQ(ListBytes(), line + "77#M\xFCller;Jane##000000000000000000;0;0\r\n");
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(HandCredentialTest, SaveIsRefusedBeforeEnrolment) {
    clsCredential credential;
    credential.OwnerId = person.ID;
    const HandCredentialEntry entry{"", "4821", 1, {120, 4}};
    // With no door able to enrol hands, the save asks to enrol first. Once a hand door exists, it
    // asks for the user to be put on the offline list, and neither attempt writes a row.
    EXPECT_FALSE(Save(credential, entry));
    AddTypedDoor("Loading Dock", 4, kCredHand, 100);
    EXPECT_FALSE(Save(credential, entry));
    EXPECT_EQ(ui.shown(), (std::vector<ScriptedUi::Shown>{
                              {"Invalid Input", "Enroll user before saving"},
                              {"Invalid Input", "Add User to enrollment file before saving"}}));
    EXPECT_EQ(HandsHeld(), 0);
}

TEST_F(HandCredentialTest, UserOnTheOfflineListIsSavedWithoutTemplate) {
    const HandCredentialEntry entry{"", "4821", 1, {120, 4}};
    ASSERT_TRUE(AddToOfflineEnrolList(ui, facility, person, entry));
    clsCredential credential;
    credential.OwnerId = person.ID;
    // Being on the offline list lets the save through. The row keeps the reader ID in PlusPin, the
    // settings in Other and no template value.
    ASSERT_TRUE(Save(credential, entry));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Credential WHERE CredType = 32 AND CredPlusPin = '4821' "
                    "AND CredOther = '120;4' AND IFNULL(CredValue, '') = ''"),
              1);
}

}  // namespace
}  // namespace tessera
