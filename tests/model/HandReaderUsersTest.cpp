/*
 * Tests turning a door's hand-credential rights into HandReaderUser entries, splitting users into
 * banks, and choosing the bank count. The fixture saves hand credentials: the value is the
 * template, PlusPin is the user ID, and Other carries two numbers. The door takes both hand and
 * PIN credentials.
 */
#include "catalog/CredentialTypes.h"
#include "model/HandReaderUsers.h"
#include "store/CredentialFixture.h"

namespace tessera {
namespace {

class HandReaderUsersTest : public test::CredentialFixture {
protected:
    std::int32_t AddHandUser(const std::string& last, const std::string& ID,
                             const std::string& handTemplate, const std::string& other) {
        CredentialRecord credential;
        credential.OwnerId = AddPerson(last, "Ann");
        credential.cType = kCredHand;
        credential.cFunction = 1;
        credential.Value = handTemplate;
        credential.PlusPin = ID;
        credential.Other = other;
        EXPECT_EQ(credentialStore.SaveCredential(credential), kSuccess) << last;
        return credential.ID;
    }

    // The mask admits hand and PIN credentials, so a PIN right exists that must not become a user.
    std::int32_t door = AddTypedDoor("Lab", kPalmgateII, kCredHand | kCredPIN, 100);
};

TEST_F(HandReaderUsersTest, TheDoorsHandRightsBecomeUsers) {
    const auto first = AddHandUser("Ames", "1001", "0123456789ABCDEF01", "120;3");
    const auto second = AddHandUser("Berg", "2002", "FFFFFFFFFFFFFFFFFF", "");
    const auto pin = SaveCredential(AddPerson("Cole", "Dan"), kCredPIN, "4321").ID;
    // The right's string maps to the numbers of its '1' positions, counted from one: "10100000"
    // gives {1, 3} and "01000001" gives {2, 8}.
    ASSERT_EQ(Grant(door, second, "10100000"), kSuccess);
    // A PIN right is granted to the door but yields no user.
    ASSERT_EQ(Grant(door, pin), kSuccess);
    ASSERT_EQ(Grant(door, first, "01000001"), kSuccess);

    const auto users = HandReaderUsersOfDoor(connection, door, ui);

    ASSERT_TRUE(users);
    // Berg comes before Ames, although Ames was saved first and sorts first by name. The Other
    // text "120;3" becomes 120 and 3, and an empty Other gives 0 and 0.
    const std::vector<HandReaderUser> expected{
        {"2002", "FFFFFFFFFFFFFFFFFF", 0, 0, {1, 3}, "Berg, Ann"},
        {"1001", "0123456789ABCDEF01", 120, 3, {2, 8}, "Ames, Ann"},
    };
    EXPECT_EQ(*users, expected);
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(HandReaderUsersTest, UnreadableRightsAreTold) {
    // A missing Access table and a closed connection each fail with a distinct notice.
    Exec("DROP TABLE Access");
    EXPECT_FALSE(HandReaderUsersOfDoor(connection, door, ui));
    connection.CloseConnection();
    EXPECT_FALSE(HandReaderUsersOfDoor(connection, door, ui));
    EXPECT_EQ(ui.texts(),
              (std::vector<std::string>{"Unable to get access rights", "Unable to connect to db"}));
}

TEST(HandReaderBanks, UsersAreSplitInOrderIntoTheBanks) {
    std::vector<HandReaderUser> users;
    for (const char* ID : {"1", "2", "3", "4", "5"}) users.push_back({ID, "", 0, 0, {1}, ""});
    const auto IDs = [](const std::vector<UserBank>& banks) {
        std::vector<std::vector<std::string>> split;
        for (const auto& bank : banks) {
            split.emplace_back();
            for (const auto& user : bank) split.back().push_back(user.ID);
        }
        return split;
    };
    using Split = std::vector<std::vector<std::string>>;
    // Earlier banks take the extra users: 5 into 2 gives 3 and 2, and 5 into 3 gives 2, 2 and 1,
    // keeping the original order.
    EXPECT_EQ(IDs(SplitIntoBanks(users, 2)), (Split{{"1", "2", "3"}, {"4", "5"}}));
    EXPECT_EQ(IDs(SplitIntoBanks(users, 3)), (Split{{"1", "2"}, {"3", "4"}, {"5"}}));
    EXPECT_EQ(IDs(SplitIntoBanks(users, 1)), (Split{{"1", "2", "3", "4", "5"}}));
    // No users still yields the requested number of banks, all empty.
    EXPECT_EQ(IDs(SplitIntoBanks({}, 2)), (Split{{}, {}}));
}

TEST(HandReaderBanks, AReaderWithoutABankCountGetsTwo) {
    ScriptedUi ui;
    EXPECT_EQ(GetBankCount(4, ui), 4);
    EXPECT_TRUE(ui.shown().empty());
    // Both a missing count and a count of zero fall back to 2, and each fallback shows the same
    // notice.
    EXPECT_EQ(GetBankCount(std::nullopt, ui), kDefaultBankCount);
    EXPECT_EQ(GetBankCount(0, ui), 2);
    const ScriptedUi::Shown told{"Bank Number Set to Default (2)",
                                 "Can't get number of banks from reader"};
    EXPECT_EQ(ui.shown(), (std::vector<ScriptedUi::Shown>{told, told}));
}

}  // namespace
}  // namespace tessera
