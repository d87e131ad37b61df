// A terminal's event names the holder of the card at the moment of the event.
#include "audit/TerminalEvents.h"
#include "store/CredentialFixture.h"

namespace tessera {
namespace {

class TerminalEventsTest : public test::CredentialFixture {};

TEST_F(TerminalEventsTest, TheHolderIsTheOneOfTheEventsMoment) {
    const std::int32_t ann = AddPerson("Avery", "Ann");
    const std::int32_t bob = AddPerson("Brown", "Bob");
    const OleDate start = clock.Now();
    CredentialRecord card = SaveCredential(ann, 8, "0000000000000003");
    clock.Set(start + 1);
    card.OwnerId = bob;  // handed on, keeping its number
    ASSERT_EQ(credentialStore.SaveCredential(card), kSuccess);
    const std::string number = std::to_string(card.ID);
    const auto nameAt = [&](OleDate when, int code) {
        return ResolveTerminalEvent(connection, 1, code, number, when)->Name;
    };
    EXPECT_EQ(nameAt(start + 0.5, kTerminalAccessGranted), "Avery, Ann");
    EXPECT_EQ(nameAt(start + 1.5, kTerminalAccessDenied), "Access Denied: Brown, Bob");
    // Before its history begins the present holder is named.
    EXPECT_EQ(nameAt(start - 1, kTerminalAccessGranted), "Brown, Bob");
}

}  // namespace
}  // namespace tessera
