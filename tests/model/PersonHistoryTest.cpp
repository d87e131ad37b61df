/*
 * Tests GetPersonCredentialHistory, which returns the history rows of every credential a person
 * has held. Each row keeps the credential value and a holder text from HistoryHolder. Holders
 * sorts the rendered rows, so the order of rows in the store does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "model/PersonHistory.h"
#include "store/CredentialFixture.h"

namespace tessera {
namespace {

class PersonHistoryTest : public test::CredentialFixture {
protected:
    std::vector<std::string> Holders(std::int32_t person) {
        std::vector<CredentialHistoryRecord> rows;
        EXPECT_EQ(GetPersonCredentialHistory(connection, person, rows), kSuccess);
        std::vector<std::string> holders;
        for (const auto& row : rows) holders.push_back(row.CredValue + " " + HistoryHolder(row));
        std::sort(holders.begin(), holders.end());
        return holders;
    }
};

TEST_F(PersonHistoryTest, EveryCredentialThePersonHeldWithWhatBecameOfIt) {
    const std::int32_t jane = AddPerson("Doe", "Jane");
    const std::int32_t bob = AddPerson("Bloggs", "Bob");
    CredentialRecord card = SaveCredential(jane, 8, "0000000400000001");
    // Returning the card to stock and reissuing it to Bob leaves three rows for the card.
    ASSERT_EQ(credentialStore.DeleteCredential(card.ID, kReturnedToStock), kSuccess);
    card.OwnerId = bob;
    ASSERT_EQ(credentialStore.SaveCredential(card), kSuccess);
    SaveCredential(bob, 1, "4321");

    // Jane's history also shows Bob's later holding, because the rows follow the credential rather
    // than the person.
    EXPECT_EQ(Holders(jane), (std::vector<std::string>{"0000000400000001 Bloggs, Bob",
                                                       "0000000400000001 Doe, Jane",
                                                       "0000000400000001 Returned To Stock"}));
    EXPECT_EQ(Holders(bob).size(), 4u);  // the card's three rows and the PIN
    // A person who never held a credential has no history rows.
    EXPECT_TRUE(Holders(AddPerson("New", "Nell")).empty());
}

}  // namespace
}  // namespace tessera
