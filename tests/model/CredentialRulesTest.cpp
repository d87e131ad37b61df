/*
 * Exercises the credential rules that apply when a person is given a credential or one is put in
 * stock. The fixture supplies a database connection, facility settings and a scripted UI. Each
 * test drives BeginNewCredential, AddCredentialToPerson or AddStockCredential. It then reads the
 * last title and text the UI showed, or counts Credential rows, to tell a refusal from a save.
 * Answers to yes/no questions must be queued on the UI before the call that asks them. The
 * fixture's person is saved in the constructor, so every credential started here has an owner ID.
 */
#include "catalog/CredentialTypes.h"
#include "catalog/FunctionTypes.h"
#include "model/CredentialRules.h"
#include "model/Person.h"
#include "store/CredentialFixture.h"

namespace tessera {
namespace {

constexpr const char* kCard = "0000000400000001";

class CredentialRulesTest : public test::CredentialFixture {
protected:
    CredentialRulesTest() {
        person.LastName = "Doe";
        person.FirstName = "Jane";
        EXPECT_EQ(person.Save(), kSuccess);
    }

    // Starts a credential of the given type for the fixture's person. When the stock chooser runs,
    // it returns the first stock record unless picked is given. If picked is given it returns
    // *picked, so an empty optional there stands for choosing nothing.
    std::optional<clsCredential> Begin(std::int32_t type,
                                       std::optional<CredentialRecord>* picked = nullptr) {
        return BeginNewCredential(ui, connection, person, type,
                                  [picked](const std::vector<CredentialRecord>& stock) {
                                      return picked ? *picked : std::optional(stock.front());
                                  });
    }

    // Begins a credential, fills in its value and the PIN kept with it, then tries to add it.
    // False means either step refused, and the refusal is then the UI's most recent message.
    bool Add(std::int32_t type, const std::string& value, const std::string& plusPin = "") {
        auto credential = Begin(type);
        if (!credential) return false;
        credential->Value = value;
        credential->PlusPin = plusPin;
        return AddCredentialToPerson(ui, connection, person, *credential);
    }

    // Returns the newest entry of the UI's log; each test calls it only after something has been
    // shown.
    ScriptedUi::Shown Last() const { return ui.shown().back(); }

    clsPerson person{connection};
};

TEST_F(CredentialRulesTest, OfferedTypesFollowTheFacilitySettings) {
    std::vector<std::string> entries;
    // Each offered entry reads as type name;type number, here PIN 1, iButton 2 and Card 8.
    for (const auto& type : OfferedCredentialTypes(facility)) entries.push_back(type.Entry);
    EXPECT_EQ(entries, (std::vector<std::string>{"PIN;1", "iButton;2", "Card;8"}));

    // With cards turned off in the facility, starting a card is refused with a pointer to the
    // settings menu.
    facility.UseCard = false;
    EXPECT_FALSE(Begin(8));
    EXPECT_EQ(Last(), (ScriptedUi::Shown{
                          "Unable to Continue",
                          "Use the Settings Menu of the main form to Set Credentials to Use"}));
}

TEST_F(CredentialRulesTest, HandTemplatesOfferOnlyNormalAndPassThru) {
    // Hand templates allow only the Normal and PassThru function bits, while cards allow every
    // function.
    EXPECT_EQ(OfferedFunctions(kCredHand), kFnNormal | kFnPassThru);
    EXPECT_EQ(OfferedFunctions(kCredCard), kAllFunctionsMask);
}

TEST_F(CredentialRulesTest, NewCredentialStartsForThePerson) {
    // A started credential is unsaved (ID 0), with an empty value, a one-space name and function
    // 1. With nothing in stock, no message or question is shown.
    const auto pin = Begin(1);
    ASSERT_TRUE(pin);
    EXPECT_EQ(pin->OwnerId, person.ID);
    EXPECT_EQ(pin->ID, 0);
    EXPECT_EQ(pin->Value, "");
    EXPECT_EQ(pin->Name, " ");
    EXPECT_EQ(pin->cFunction, 1);
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(CredentialRulesTest, HandTemplateNeedsAnEnrolmentReader) {
    facility.UsePalmgate = true;
    EXPECT_FALSE(Begin(32));
    EXPECT_EQ(
        Last(),
        (ScriptedUi::Shown{
            "Unable to Complete Operation",
            "There must be either an ZEL or PGC device assigned to a Door to act as an enrollment reader before adding Palmgate Credentials"}));

    // Palmgate being enabled is not enough: the hand start fails until AddTypedDoor adds a door,
    // after which it succeeds.
    AddTypedDoor("Palm", 3, 32, 10);
    const auto hand = Begin(32);
    ASSERT_TRUE(hand);
    // The new hand's Other field starts as "0;0", the threshold;menu-level form that
    // WriteHandSettings produces.
    EXPECT_EQ(hand->Other, "0;0");
}

TEST_F(CredentialRulesTest, StockIsOfferedPerType) {
    facility.UseTarnex = true;
    struct Case {
        std::int32_t type;
        const char* value;
        const char* question;
    };
    // For each stockable type, an empty stock asks nothing. Once a record with owner 0 is stocked,
    // Yes hands out that very record (same ID and value), and No starts a fresh credential with ID
    // 0.
    const Case cases[] = {
        {2, "1C0000000DE22B01", "Would you like to select from the iButtons in stock?"},
        {4, "TX00001234", "Would you like to select from the Tarnex keys in stock?"},
        {8, kCard, "Would you like to select from the Cards in stock?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        ASSERT_TRUE(Begin(c.type));  // nothing in stock: no question
        const CredentialRecord stock = SaveCredential(0, c.type, c.value);
        ui.QueueAnswer(Answer::Yes);
        const auto chosen = Begin(c.type);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(Last(), (ScriptedUi::Shown{"Credentials Available", c.question}));
        EXPECT_EQ(chosen->ID, stock.ID);
        EXPECT_EQ(chosen->Value, c.value);
        ui.QueueAnswer(Answer::No);
        EXPECT_EQ(Begin(c.type)->ID, 0);
    }
    // Confirms that both the Yes and the No queued for every type were consumed.
    EXPECT_TRUE(ui.AllAnswersUsed());
}

TEST_F(CredentialRulesTest, StockCardHandedOutKeepsItsNumber) {
    const CredentialRecord stock = SaveCredential(0, 8, kCard);
    ui.QueueAnswer(Answer::Yes);
    auto card = Begin(8);
    ASSERT_TRUE(card);
    // Adding the stocked card reassigns the existing row: its ID is kept, and the single
    // Credential row's owner column now holds the person's ID.
    ASSERT_TRUE(AddCredentialToPerson(ui, connection, person, *card));
    EXPECT_EQ(card->ID, stock.ID);
    EXPECT_EQ(Count("SELECT CredOwnersUID FROM Credential"), person.ID);

    // After answering Yes, an empty choice makes Begin return nothing, even though another card is
    // in stock.
    std::optional<CredentialRecord> none;
    ui.QueueAnswer(Answer::Yes);
    SaveCredential(0, 8, "0000000400000002");
    EXPECT_FALSE(Begin(8, &none));  // said yes, then chose nothing
}

TEST_F(CredentialRulesTest, ValueChecksOfEachType) {
    facility.UseTarnex = true;
    struct Case {
        std::int32_t type;
        const char* value;
        ScriptedUi::Shown refusal;
    };
    const Case cases[] = {
        {1, "0123", {"Invalid Input", "Invalid PIN, check help file for rules concerning PINs"}},
        {2, "1C0000000DE22B02", {"Data Entry Error",
          "iButton number is not valid: it is the 16 hexadecimal digits read from the key, "
          "such as A200000001B81C02."}},
        {8,
         "????????????????",
         {"Data Entry Error", "Illegal characters in Card,  must be decimal"}},
        {8, "", {"Data Entry Error", "Card must be 16 characters long."}},
        // A valid iButton number, but not a standard Tarnex key (those start with "01").
        {4, "A200000001B81C02", {"Invalid Key", "Not a standard Tarnex Key"}},
    };
    // Each case is refused by the value check with the listed title and text, and none of them
    // leaves a Credential row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_FALSE(Add(c.type, c.value));
        EXPECT_EQ(Last(), c.refusal);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Credential"), 0);
}

// The PIN that goes with a card or key reaches the door files' PIN field, so it follows the PIN
// rules: "12;34" would shift every later field of the user's line.
TEST_F(CredentialRulesTest, TheKeysOrCardsPinFollowsThePinRules) {
    const std::pair<const char*, ScriptedUi::Shown> refused[] = {
        {"12;34", {"Data Entry Error", "Illegal characters in PIN,  must be decimal"}},
        {"0123", {"Invalid Input", "Invalid PIN, check help file for rules concerning PINs"}},
        {"123456789", {"Data Entry Error", "PIN  can't be more than 8 characters long."}},
    };
    for (const auto& [plusPin, refusal] : refused) {
        SCOPED_TRACE(plusPin);
        // The card number itself is acceptable, so each refusal comes from the PIN alone; "1234"
        // is then accepted.
        EXPECT_FALSE(Add(8, "0001000012345678", plusPin));
        EXPECT_EQ(Last(), refusal);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Credential"), 0);
    EXPECT_TRUE(Add(8, "0001000012345678", "1234"));
}

TEST_F(CredentialRulesTest, DuplicateOfAnOwnedCredentialIsRefused) {
    ASSERT_TRUE(Add(8, kCard, "555"));
    // The same card with the same PIN for the same owner is refused, so only the first row exists.
    EXPECT_FALSE(Add(8, kCard, "555"));
    EXPECT_EQ(Last(), (ScriptedUi::Shown{
                          "Credential Cannot Be Added",
                          "This credential is a duplicate of one already owned by this User"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Credential"), 1);
}

TEST_F(CredentialRulesTest, ValuesHeldByOtherPeopleAreRefused) {
    // Bob owns the card, and the store save is called again so the already-saved row records PIN
    // 555.
    const std::int32_t bob = AddPerson("Bloggs", "Bob", "R");
    CredentialRecord held = SaveCredential(bob, 8, kCard);
    held.PlusPin = "555";
    ASSERT_EQ(credentialStore.SaveCredential(held), kSuccess);

    // A different PIN is still refused; owners are listed as last name, first name and middle
    // initial, followed by a period.
    EXPECT_FALSE(Add(8, kCard, "666"));
    EXPECT_EQ(
        Last(),
        (ScriptedUi::Shown{
            "Duplicate Value Found",
            "Existing User(s) with this Credential: Bloggs, Bob R.\nCredential cannot be added"}));
    // Reusing the value with the same PIN gets a different closing line.
    EXPECT_FALSE(Add(8, kCard, "555"));
    EXPECT_EQ(
        Last().text,
        "Existing User(s) with this Credential: Bloggs, Bob R.\nCredential cannot be reused with the same pin value");
}

TEST_F(CredentialRulesTest, HandUserNumbersAreUnique) {
    facility.UsePalmgate = true;
    AddTypedDoor("Palm", 3, 32, 10);
    const std::int32_t bob = AddPerson("Bloggs", "Bob");
    // Bob's hand holds reader ID 7 in PlusPin. "007" is refused as the same number, while 8 is
    // free and saves.
    CredentialRecord hand = SaveCredential(bob, 32, "template");
    hand.PlusPin = "7";
    ASSERT_EQ(credentialStore.SaveCredential(hand), kSuccess);

    EXPECT_FALSE(Add(32, "other template", "007"));
    EXPECT_EQ(Last(), (ScriptedUi::Shown{"Duplicate Value Found",
                                         "Existing User with this Pin: Bloggs, Bob"}));
    EXPECT_TRUE(Add(32, "other template", "8"));
}

TEST_F(CredentialRulesTest, StockTakesOnlyUnusedValues) {
    // A stock card has no owner, so after the add its row's owner column reads 0.
    clsCredential card;
    card.cType = 8;
    card.cFunction = 1;
    card.Value = kCard;
    ASSERT_TRUE(AddStockCredential(ui, connection, card));
    EXPECT_EQ(
        Count("SELECT CredOwnersUID FROM Credential WHERE CredUID = " + std::to_string(card.ID)),
        0);

    clsCredential again = card;
    // A copy with the same value is refused because that value already exists.
    EXPECT_FALSE(AddStockCredential(ui, connection, again));
    EXPECT_EQ(Last(), (ScriptedUi::Shown{"", "Credential Already In Use"}));
    ui.QueueAnswer(Answer::No);  // not the card in stock
    // The add first asks about the card in stock, hence the queued No. The new card then belongs
    // to the person, and stocking its value is refused as well.
    ASSERT_TRUE(Add(8, "0000000400000002"));
    again.Value = "0000000400000002";
    EXPECT_FALSE(AddStockCredential(ui, connection, again));
    EXPECT_EQ(Last().text, "Credential Already In Use");

    // Pointing the row at an owner with no user record makes the owner lookup fail, which has its
    // own message. None of the refused stock adds wrote a row, so two remain.
    Exec("UPDATE Credential SET CredOwnersUID = 999 WHERE CredValue = '0000000400000002'");
    EXPECT_FALSE(AddStockCredential(ui, connection, again));
    EXPECT_EQ(Last().text, "Error Finding Existing Credential Owner");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Credential"), 2);
}

}  // namespace
}  // namespace tessera
