/*
 * Tests what happens to a person's credentials when the person, or one credential, is deleted, and
 * also tests the credential counters and the people lists. The fixture loads Jane Doe into person.
 * Chooser returns a callback that takes queued choices (nullopt means Cancel) and records each
 * "title|description" it is asked. A deletion first asks for yes/no confirmation, then asks for a
 * disposal choice per credential, and only then changes rows. Snapshot comparisons show that
 * refused, cancelled or failing deletions leave every row unchanged.
 */
#include "model/CredentialDisposal.h"
#include "model/Credentials.h"
#include "model/People.h"
#include "model/Person.h"
#include "store/CredentialFixture.h"

namespace tessera {
namespace {

class CredentialDisposalTest : public test::CredentialFixture {
protected:
    CredentialDisposalTest() { EXPECT_EQ(person.UpdateFromDB(AddPerson("Doe", "Jane")), kSuccess); }

    // Answers with the queued choices (nullopt = Cancel) and records what it was shown.
    DisposalChooser Chooser() {
        return [this](const std::string& title, const std::string& description) {
            asked.push_back(title + "|" + description);
            // A test must queue at least as many choices as the deletion will ask for.
            const auto choice = choices.front();
            choices.pop_front();
            return choice;
        };
    }

    std::int64_t InStock() {
        // Owner 0 marks a credential as being in stock.
        return Count("SELECT COUNT(*) FROM Credential WHERE CredOwnersUID = 0");
    }
    std::int64_t People() { return Count("SELECT COUNT(*) FROM tblUser"); }

    clsPerson person{connection};
    std::deque<std::optional<DisposalChoice>> choices;
    std::vector<std::string> asked;
};

TEST_F(CredentialDisposalTest, DescriptionShowsTypeFunctionAndValue) {
    // Type 8 with function 2 is described as a Card with Toggle. The options come in the order
    // stock, trash, lost.
    clsCredential card(SaveCredential(person.ID, 8, "0000000400000001", 2));
    EXPECT_EQ(DisposalDescription(card), "Type: Card  Function: Toggle  Value: 0000000400000001");
    std::vector<std::int32_t> codes;
    for (const auto& option : DisposalOptions()) codes.push_back(option.Code);
    EXPECT_EQ(codes, (std::vector<std::int32_t>{kReturnedToStock, kTrashed, kLost}));
}

TEST_F(CredentialDisposalTest, NothingHappensWithoutConfirmation) {
    SaveCredential(person.ID, 8, "0000000400000001");
    ui.QueueAnswer(Answer::No);
    EXPECT_FALSE(DeletePersonEntry(ui, person, Chooser()));
    EXPECT_EQ(ui.shown().front(),
              (ScriptedUi::Shown{"Deletions Cannot Be Undone",
                                 "Delete Doe, Jane and the credentials they hold? Are you sure?"}));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(People(), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Credential"), 1);
}

// The PIN (type 1) is trashed without asking. The card's choice has apply-to-all set, so the type
// 2 credential goes to stock too. That leaves two stock rows, one 'TRASH' history row, and no
// person.
TEST_F(CredentialDisposalTest, ApplyToAllAsksOnceAndPinsAreTrashedWithoutAsking) {
    SaveCredential(person.ID, 1, "4321");
    SaveCredential(person.ID, 8, "0000000400000001");
    SaveCredential(person.ID, 2, "1C0000000DE22B01");
    ui.QueueAnswer(Answer::Yes);
    choices = {DisposalChoice{kReturnedToStock, true}};

    EXPECT_TRUE(DeletePersonEntry(ui, person, Chooser()));
    EXPECT_EQ(
        asked,
        (std::vector<std::string>{
            "Designate Credential As ... |Type: Card  Function: Normal  Value: 0000000400000001"}));
    EXPECT_EQ(InStock(), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Credential"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CredentialHistory WHERE ch_OwnerName = 'TRASH'"), 1);
    EXPECT_EQ(People(), 0);
}

// Every choice is made before anything changes: a cancel at the last card leaves the PIN too.
TEST_F(CredentialDisposalTest, EachCredentialItsOwnChoiceAndCancelChangesNothing) {
    SaveCredential(person.ID, 1, "4321");
    SaveCredential(person.ID, 8, "0000000400000001");
    SaveCredential(person.ID, 8, "0000000400000002");
    SaveCredential(person.ID, 8, "0000000400000003");
    const std::string before = Snapshot();
    ui.QueueAnswer(Answer::Yes);
    // The first card is lost and the second is returned to stock, then Cancel at the third; the
    // PIN is never asked about.
    choices = {DisposalChoice{kLost, false}, DisposalChoice{kReturnedToStock, false}, std::nullopt};

    EXPECT_FALSE(DeletePersonEntry(ui, person, Chooser()));
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(person.CredentialCount(), 4);
}

// Whichever step fails, at the start, in the middle or at the end, every row stays as it was.
TEST_F(CredentialDisposalTest, APersonDeleteThatFailsPartWayChangesNoRow) {
    const std::int32_t door = AddTypedDoor("Lobby", 1, 1 | 8, 10);
    const CredentialRecord pin = SaveCredential(person.ID, 1, "4321");
    const CredentialRecord card = SaveCredential(person.ID, 8, "0000000400000001");
    SaveCredential(person.ID, 2, "1C0000000DE22B01");
    ASSERT_EQ(Grant(door, pin.ID), kSuccess);
    ASSERT_EQ(Grant(door, card.ID), kSuccess);
    // The clock is advanced so that any stamp written by a leaked change would differ from the
    // snapshot.
    clock.Set(clock.Now() + 1);
    const std::string before = Snapshot();
    // Each trigger fails the delete at a different stage. Every pass must roll back to the same
    // snapshot.
    const char* failures[] = {
        "BEFORE UPDATE ON Door",  // the PIN's door is marked, first of all
        "BEFORE INSERT ON CredentialHistory WHEN NEW.ch_CredType = 8",  // the PIN is gone
        "BEFORE DELETE ON tblUser",  // every credential is disposed of
    };
    for (const char* failure : failures) {
        SCOPED_TRACE(failure);
        InjectFailure(failure);
        ui.QueueAnswer(Answer::Yes);
        choices = {DisposalChoice{kReturnedToStock, true}};
        EXPECT_FALSE(DeletePersonEntry(ui, person, Chooser()));
        EXPECT_EQ(ui.shown().back(), (ScriptedUi::Shown{"Unable to Delete", "Deletion Failed"}));
        RemoveFailure();
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(CredentialDisposalTest, OneCredentialDeletedFromThePerson) {
    SaveCredential(person.ID, 1, "4321");
    SaveCredential(person.ID, 4, "TX00001234");
    ASSERT_EQ(person.GetCredentials(), kSuccess);
    ui.QueueAnswer(Answer::Yes);
    choices = {DisposalChoice{kTrashed, false}};

    // Index 1 is the second credential loaded. Only it is asked about and disposed of, and the
    // person and the PIN remain.
    EXPECT_TRUE(DeleteCredentialEntry(ui, person, 1, Chooser()));
    EXPECT_EQ(asked.size(), 1u);
    ASSERT_EQ(person.CredentialCount(), 1);
    EXPECT_EQ(person.Credential(0).Value, "4321");
    EXPECT_EQ(People(), 1);
}

TEST_F(CredentialDisposalTest, ListsAndCounters) {
    const std::int32_t bob = AddPerson("Bloggs", "Bob");
    Exec("UPDATE tblUser SET \"Group\" = 'Night' WHERE UserNumber = " + std::to_string(bob));
    SaveCredential(person.ID, 1, "4321");
    SaveCredential(bob, 8, "0000000400000001");
    SaveCredential(0, 8, "0000000400000002");

    clsCredentials credentials(connection);
    // The group filter limits the list to Bob's card. The counters still cover all three
    // credentials: two cards (one in stock), one PIN, three in all.
    ASSERT_EQ(credentials.UpdateFromDB("Night"), kSuccess);
    ASSERT_EQ(credentials.Count(), 1);
    EXPECT_EQ(credentials.Credential(0).OwnersLastName, "Bloggs");
    EXPECT_EQ(credentials.QtyMagCards, 2);
    EXPECT_EQ(credentials.QtyStockMagCards, 1);
    EXPECT_EQ(credentials.QtyPINs, 1);
    EXPECT_EQ(credentials.QtyAllCreds, 3);

    clsPeople people(connection);
    ItemList list;
    ASSERT_EQ(people.FillPeopleList(list, clsPeople::kByName), kSuccess);
    EXPECT_EQ(list.Items(),
              (std::vector<ItemList::Item>{{"Bloggs, Bob", bob}, {"Doe, Jane", person.ID}}));
    ASSERT_EQ(people.FillPeopleList(list, clsPeople::kByGroup, "Night"), kSuccess);
    EXPECT_EQ(list.Items(), (std::vector<ItemList::Item>{{"Bloggs, Bob", bob}}));
    // "oe" matches inside "Doe" but not "Bloggs", so one person is found.
    ASSERT_EQ(people.FindPeopleBy("LastName", "oe"), kSuccess);
    EXPECT_EQ(people.Count(), 1);
}

}  // namespace
}  // namespace tessera
