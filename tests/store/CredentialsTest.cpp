/*
 * Tests the credential store against a real database. Saving a value that matches a stock row
 * hands that row over, each change of owner or disposal adds a CredentialHistory row, and editing
 * what a lock holds marks the doors the credential opens as modified. A failed history write rolls
 * the whole change back. The lists, counters, duplicate checks and history queries are also
 * covered. CredentialHistoryTest reads the raw history rows in insertion order, and the injected
 * clock is stepped between actions, so every date the store writes can be tied to one step.
 */
#include <functional>

#include "CredentialFixture.h"

namespace tessera {
namespace {

using CredentialsTest = test::CredentialFixture;

// One CredentialHistory row cut down to credential, owner and owner name; the defaulted == lets
// whole expected sequences be compared at once.
struct HistoryRow {
    std::int32_t credential;
    std::int32_t owner;
    std::string name;
    bool operator==(const HistoryRow&) const = default;
};

class CredentialHistoryTest : public test::CredentialFixture {
protected:
    std::vector<HistoryRow> History() {
        SQLite::Statement query(
            db(),
            "SELECT ch_CredID, ch_OwnerID, ch_OwnerName FROM CredentialHistory ORDER BY rowid");
        std::vector<HistoryRow> rows;
        while (query.executeStep()) {
            rows.push_back({query.getColumn(0).getInt(), query.getColumn(1).getInt(),
                            query.getColumn(2).getString()});
        }
        return rows;
    }
};

TEST_F(CredentialHistoryTest, StockCredentialHandedToAPersonKeepsItsNumber) {
    const CredentialRecord stock = SaveCredential(0, 8, "0123456701234567");
    const std::int32_t ann = AddPerson("Avery", "Ann", "Q");
    // The type and value match the stock card (owner 0), so the store reassigns that row instead
    // of inserting a new one.
    const CredentialRecord handedOut = SaveCredential(ann, 8, "0123456701234567");

    EXPECT_EQ(handedOut.ID, stock.ID);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Credential"), 1);
    // Count returns the first column of the first row, so it also reads a single integer such as
    // the owner ID.
    EXPECT_EQ(Count("SELECT CredOwnersUID FROM Credential"), ann);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Credential WHERE CredName = ' '"), 1);
    EXPECT_EQ(History(),
              (std::vector<HistoryRow>{{stock.ID, 0, "STOCK"}, {stock.ID, ann, "Avery, Ann Q."}}));
    // The clock hasn't moved since setup, so the first history row carries exactly Now().
    EXPECT_EQ(ScalarDouble("SELECT ch_Date FROM CredentialHistory LIMIT 1"), clock.Now());
}

TEST_F(CredentialHistoryTest, DisposalLeavesTheRightRowsAndHistory) {
    struct Case {
        std::int32_t deletionType;
        std::int64_t rowsLeft;
        const char* historyName;
    };
    // Returning to stock keeps the row with owner 0 and the other kinds remove it. The
    // unrecognised kind -5 is logged as "TRASH". The history row's owner field holds the deletion
    // kind.
    const Case cases[] = {{kReturnedToStock, 1, "STOCK"},
                          {kTrashed, 0, "TRASH"},
                          {kLost, 0, "LOST"},
                          {-5, 0, "TRASH"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deletionType);
        // Door and person rows are not cleared, so the door names carry ann's new ID to stay
        // unique in each case.
        Exec("DELETE FROM Credential; DELETE FROM CredentialHistory; DELETE FROM Access");
        const std::int32_t ann = AddPerson("Avery", "Ann");
        const std::int32_t door = AddTypedDoor("D" + std::to_string(ann), 1, 8, 10);
        const std::int32_t other = AddTypedDoor("E" + std::to_string(ann), 1, 8, 10);
        const CredentialRecord card = SaveCredential(ann, 8, "0000000000000001");
        const CredentialRecord kept = SaveCredential(ann, 8, "0000000000000002");
        ASSERT_EQ(Grant(door, card.ID), kSuccess);
        ASSERT_EQ(Grant(other, kept.ID), kSuccess);
        // The clock is stepped before the delete, so only the doors the delete touches carry the
        // new modified date.
        clock.Set(clock.Now() + 1);

        ASSERT_EQ(credentialStore.DeleteCredential(card.ID, c.deletionType), kSuccess);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Credential WHERE CredUID = " +
                        std::to_string(card.ID) + " AND CredOwnersUID = 0"),
                  c.rowsLeft);
        // Only the right on `door` belonged to the deleted card; the right on `other` for `kept`
        // survives.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Access"), 1);
        OleDate modified = 0;
        EXPECT_EQ(doorStore.GetDoorLastModifiedDate(door, modified), kSuccess);
        EXPECT_EQ(modified, clock.Now());
        EXPECT_EQ(doorStore.GetDoorLastModifiedDate(other, modified), kSuccess);
        EXPECT_NE(modified, clock.Now());
        EXPECT_EQ(History().back(), (HistoryRow{card.ID, c.deletionType, c.historyName}));
    }
    // Deleting an ID that doesn't exist still returns 0, not a positive error code.
    EXPECT_EQ(credentialStore.DeleteCredential(999, kLost), 0);
}

TEST_F(CredentialHistoryTest, ChangingWhatLocksHoldMarksTheCredentialsDoors) {
    const std::int32_t ann = AddPerson("Avery", "Ann");
    const std::int32_t door = AddTypedDoor("D", 1, 9, 10);
    const std::int32_t other = AddTypedDoor("E", 1, 9, 10);
    CredentialRecord pin = SaveCredential(ann, 1, "4321");
    ASSERT_EQ(Grant(door, pin.ID), kSuccess);
    // True only when the door was marked during the current step, because the clock was stepped
    // just before.
    const auto doorModified = [&](std::int32_t number) {
        OleDate modified = 0;
        EXPECT_EQ(doorStore.GetDoorLastModifiedDate(number, modified), kSuccess);
        return modified == clock.Now();
    };
    // `pin` is captured by reference, so the edits pile up on one record and each save carries
    // every change made so far.
    const auto changes = std::vector<std::pair<const char*, std::function<void()>>>{
        {"value", [&] { pin.Value = "4322"; }},
        {"function", [&] { pin.cFunction = 2; }},
        {"plus PIN", [&] { pin.PlusPin = "77"; }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // The step makes the mark from the previous iteration no longer equal Now().
        clock.Set(clock.Now() + 1);
        change();
        ASSERT_EQ(credentialStore.SaveCredential(pin), kSuccess);
        EXPECT_TRUE(doorModified(door));
        // `other` holds no right for the PIN, so it must stay unmarked whatever field changes.
        EXPECT_FALSE(doorModified(other));
    }
    // Its name is not in any lock.
    clock.Set(clock.Now() + 1);
    pin.Name = "renamed";
    ASSERT_EQ(credentialStore.SaveCredential(pin), kSuccess);
    EXPECT_FALSE(doorModified(door));
}

TEST_F(CredentialHistoryTest, AFailedHistoryWriteUndoesTheChange) {
    const std::int32_t ann = AddPerson("Avery", "Ann");
    const CredentialRecord card = SaveCredential(ann, 8, "0000000000000001");
    ASSERT_EQ(Grant(AddTypedDoor("Lobby", 1, 8, 10), card.ID), kSuccess);
    clock.Set(clock.Now() + 1);
    const std::string before = Snapshot();
    // The trigger aborts every insert into CredentialHistory, so each call below fails at its
    // history write.
    Exec(
        "CREATE TRIGGER NoHistory BEFORE INSERT ON CredentialHistory "
        "BEGIN SELECT RAISE(ABORT, 'history refused'); END");

    CredentialRecord fresh;
    fresh.OwnerId = ann;
    fresh.cType = 1;
    fresh.Value = "1234";
    // A positive status is a failure. The new credential's ID stays 0 rather than keeping an ID
    // that was rolled back.
    EXPECT_GT(credentialStore.SaveCredential(fresh), 0);
    EXPECT_EQ(fresh.ID, 0);
    EXPECT_GT(credentialStore.DeleteCredential(card.ID, kLost), 0);
    // The card has not been deleted by the failed first call, so the second delete runs on it and
    // also fails at its history write.
    EXPECT_GT(credentialStore.DeleteCredential(card.ID, kReturnedToStock), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Credential"), 1);
    EXPECT_EQ(Count("SELECT CredOwnersUID FROM Credential"), ann);
    // The rights and the marks of their doors came back with the credential.
    Exec("DROP TRIGGER NoHistory");
    // The trigger is dropped first, so the database is compared, trigger aside, to its state
    // before the failed calls.
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(CredentialHistoryTest, OwnerNamesOfHistoryRows) {
    const std::int32_t ann = AddPerson("Avery", "Ann");
    CredentialRecord orphan;
    // The owner ID points at no person, so the name lookup below fails for a credential that does
    // exist.
    orphan.OwnerId = ann + 50;
    orphan.cType = 1;
    orphan.Value = "4321";
    ASSERT_EQ(credentialStore.SaveCredential(orphan), kSuccess);
    EXPECT_EQ(credentialStore.GetEHUserNameByCredUID(orphan.ID), "ERROR GETTING NAME");
    // An unknown credential yields a single space, not the error text used for a missing owner.
    EXPECT_EQ(credentialStore.GetEHUserNameByCredUID(orphan.ID + 1), " ");
    // With the connection closed, lookups fall back to " " and saves report errNotOpen.
    connection.CloseConnection();
    EXPECT_EQ(credentialStore.GetEHUserNameByCredUID(orphan.ID), " ");
    CredentialRecord any;
    EXPECT_EQ(credentialStore.SaveCredential(any), errNotOpen);
}

TEST_F(CredentialHistoryTest, HistoriesBySelectedTypesInValueThenDateOrder) {
    const std::int32_t ann = AddPerson("Avery", "Ann");
    const std::pair<std::int32_t, const char*> credentials[] = {{8, "0000000000000009"},
                                                                {4, "01ABCDEF12345678"},
                                                                {1, "1111"},
                                                                {8, "0000000000000003"},
                                                                {32, "hand"},
                                                                {2, "00000000000000AA"}};
    // One clock step per save gives the six rows dates start+1 to start+6, and the repeat save
    // below is at start+7.
    for (const auto& [type, value] : credentials) {
        clock.Set(clock.Now() + 1);
        SaveCredential(ann, type, value);
    }
    clock.Set(clock.Now() + 1);
    SaveCredential(ann, 8, "0000000000000003");  // a second row for the same card, later

    std::vector<CredentialHistoryRecord> rows;
    // The mask 4 | 8 keeps types 4 and 8. The rows sort by value and then date: "...03" at start+4
    // and start+7, then "...09" at start+1, then the type-4 key at start+2.
    ASSERT_EQ(credentialStore.BuildCredentialHistories(rows, 4 | 8), kSuccess);
    std::vector<std::pair<std::string, OleDate>> read;
    for (const auto& r : rows) read.emplace_back(r.CredValue, r.Date);
    const OleDate start = clock.Now() - 7;
    EXPECT_EQ(read,
              (std::vector<std::pair<std::string, OleDate>>{{"0000000000000003", start + 4},
                                                            {"0000000000000003", start + 7},
                                                            {"0000000000000009", start + 1},
                                                            {"01ABCDEF12345678", start + 2}}));
    ASSERT_EQ(credentialStore.BuildCredentialHistories(rows, 0), kSuccess);
    // Mask 0 applies no type filter, so all seven history rows come back.
    EXPECT_EQ(rows.size(), 7u);

    std::vector<TarnexHistoryRow> tarnex;
    ASSERT_EQ(credentialStore.GetTarnexCredentialHistory(tarnex), kSuccess);
    ASSERT_EQ(tarnex.size(), 1u);
    // The short value is the eight characters from offset 2: "01ABCDEF12345678" gives "ABCDEF12".
    EXPECT_EQ(tarnex[0].ShortValue, "ABCDEF12");
    EXPECT_EQ(tarnex[0].OwnerName, "Avery, Ann");
    ASSERT_EQ(credentialStore.GetPalmgateCredentialHistory(rows), kSuccess);
    ASSERT_EQ(rows.size(), 1u);
    // Only the type-32 credential appears in the Palmgate history.
    EXPECT_EQ(rows[0].CredValue, "hand");
}

// A lock reports eight characters of a Tarnex key: the rows of keys that share them come oldest
// first whatever the rest of the key, so the owner at an event is the one of that moment.
TEST_F(CredentialsTest, TarnexHistoryIsInTimeOrderByTheCharactersALockReports) {
    const std::int32_t ann = AddPerson("Avery", "Ann");
    const std::int32_t bob = AddPerson("Brown", "Bob");
    clock.Set(clock.Now() + 1);
    // Bob's key shares "ABCDEF12" with Ann's but differs elsewhere, and it is saved one step
    // earlier.
    SaveCredential(bob, 4, "02ABCDEF12000000");
    clock.Set(clock.Now() + 1);
    SaveCredential(ann, 4, "01ABCDEF12345678");
    std::vector<TarnexHistoryRow> tarnex;
    ASSERT_EQ(credentialStore.GetTarnexCredentialHistory(tarnex), kSuccess);
    ASSERT_EQ(tarnex.size(), 2u);
    EXPECT_EQ(tarnex[0].OwnerName, "Brown, Bob");
    EXPECT_EQ(tarnex[1].OwnerName, "Avery, Ann");
    EXPECT_LT(tarnex[0].Date, tarnex[1].Date);
}

TEST_F(CredentialsTest, ListsNeverShowStockAndFilterByTypeAndGroup) {
    PersonRecord zed;
    zed.LastName = "Zed";
    zed.FirstName = "Zoe";
    zed.Group = "Night";
    ASSERT_EQ(peopleStore.SavePerson(zed), kSuccess);
    const std::int32_t ann = AddPerson("Avery", "Ann");
    SaveCredential(zed.ID, 8, "0000000000000001");
    SaveCredential(ann, 1, "1234");
    SaveCredential(ann, 8, "0000000000000002");
    // Owner 0 makes these two stock rows, which no list below may show.
    SaveCredential(0, 8, "0000000000000003");
    SaveCredential(0, 2, "00000000000000AA");

    const auto owners = [&](const std::string& group, std::int32_t type) {
        std::vector<CredentialRecord> list;
        EXPECT_EQ(credentialStore.GetCredentials(list, group, type), kSuccess);
        std::vector<std::string> read;
        for (const auto& c : list) read.push_back(c.OwnersLastName + ":" + c.Value);
        return read;
    };
    EXPECT_EQ(owners("", 0), (std::vector<std::string>{"Avery:1234", "Avery:0000000000000002",
                                                       "Zed:0000000000000001"}));
    EXPECT_EQ(owners("", 8),
              (std::vector<std::string>{"Avery:0000000000000002", "Zed:0000000000000001"}));
    // The group filter matches "Night" from "night", so case is ignored.
    EXPECT_EQ(owners("night", 0), (std::vector<std::string>{"Zed:0000000000000001"}));
    // Group and type filters combine: Zed's only credential is type 8, so nothing matches type 1.
    EXPECT_EQ(owners("Night", 1), (std::vector<std::string>{}));

    const std::pair<Status (CredentialStore::*)(std::int32_t&), std::int32_t> counters[] = {
        {&CredentialStore::GetAllCredQty, 5},        {&CredentialStore::GetQtyCards, 3},
        {&CredentialStore::GetQtyStockCards, 1},     {&CredentialStore::GetQtyPINs, 1},
        {&CredentialStore::GetQtyStockiButtons, 1},  {&CredentialStore::GetQtyiButtons, 1},
        {&CredentialStore::GetQtyStockTarnexKeys, 0}};
    // qty starts at -5, so a counter that leaves it untouched fails the check. The totals include
    // stock rows: five in all and three type-8 rows.
    for (const auto& [counter, expected] : counters) {
        std::int32_t qty = -5;
        EXPECT_EQ((credentialStore.*counter)(qty), kSuccess);
        EXPECT_EQ(qty, expected);
    }

    CredentialRecord read;
    std::vector<std::int32_t> found;
    bool any = false;
    ASSERT_EQ(credentialStore.FindCredentialByValue("0000000000000003", found, any, false),
              kSuccess);
    ASSERT_TRUE(any);
    EXPECT_EQ(credentialStore.GetCredential(found[0], read),
              errNotFound);  // stock has no owner
    ASSERT_EQ(credentialStore.FindCredentialByValue("1234", found, any, false), kSuccess);
    ASSERT_EQ(credentialStore.GetCredential(found[0], read), kSuccess);
    EXPECT_EQ(read.OwnersFirstName, "Ann");
    EXPECT_EQ(read.Name, " ");
    // The quote and comment marker are matched as part of the value, so nothing is found.
    ASSERT_EQ(credentialStore.FindCredentialByValue("' OR 1=1 --", found, any, false), kSuccess);
    EXPECT_FALSE(any);
    std::vector<CredentialRecord> own;
    ASSERT_EQ(credentialStore.GetPersonsCredentials(ann, own), kSuccess);
    // The stock rows are excluded, leaving Ann's PIN and card.
    EXPECT_EQ(own.size(), 2u);
}

TEST_F(CredentialsTest, DuplicatesOfValuesAndOfHandReaderNumbers) {
    const std::int32_t ann = AddPerson("Avery", "Ann", "B");
    const std::int32_t bob = AddPerson("Baker", "Bob");
    SaveCredential(ann, 8, "0000000000000001");
    SaveCredential(bob, 8, "0000000000000001");
    SaveCredential(0, 8, "0000000000000001");
    CredentialRecord hand;
    hand.OwnerId = ann;
    hand.cType = 32;
    hand.PlusPin = "0042";
    ASSERT_EQ(credentialStore.SaveCredential(hand), kSuccess);
    CredentialRecord otherHand = hand;
    // Clearing the ID makes the save insert a second row instead of updating `hand`.
    otherHand.ID = 0;
    otherHand.OwnerId = bob;
    otherHand.PlusPin = "42";
    otherHand.Value = "x";
    ASSERT_EQ(credentialStore.SaveCredential(otherHand), kSuccess);

    std::vector<DuplicateCredentialRow> rows;
    CredentialRecord probe;
    probe.Value = "0000000000000001";
    // Bob's own row is excluded, and the stock row with the same value is not reported, leaving
    // Ann's. Her name comes back with the initial, a period and a trailing space.
    ASSERT_EQ(credentialStore.GetDuplicateCredentials(probe, rows, false, bob), kSuccess);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].OwnerName, "Avery, Ann B. ");

    // With the hand-reader flag, PlusPin "0042" and "42" count as the same number, and Ann's own
    // row is excluded.
    ASSERT_EQ(credentialStore.GetDuplicateCredentials(hand, rows, true, ann), kSuccess);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].CredUID, otherHand.ID);
    EXPECT_EQ(rows[0].PlusPin, "42");
}

}  // namespace
}  // namespace tessera
