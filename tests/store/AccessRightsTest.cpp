/*
 * Checks the access-right, door and exported-user stores through the credential fixture. The cases
 * cover capacity limits when granting rights, the reported deletion of a Tarnex door's last right,
 * and rights per credential with a group filter. Exported user lists are matched to the minute of
 * their stamp and deleted by age or by minute. Each test builds people, credentials and typed
 * doors with fixture helpers, then checks status codes and stored rows.
 */
#include "CredentialFixture.h"

namespace tessera {
namespace {

using AccessRightsTest = test::CredentialFixture;

// One second as a fraction of a day, the unit the stamps are counted in.
constexpr double kSecond = 1.0 / 86400;

TEST_F(AccessRightsTest, AFullDoorRefusesANewRightButUpdatesAnExistingOne) {
    const std::int32_t ann = AddPerson("Avery", "Ann");
    // The last argument is the user capacity, so this door takes one right.
    const std::int32_t door = AddTypedDoor("Lab", 1, 8, 1);
    const CredentialRecord first = SaveCredential(ann, 8, "0000000000000001");
    const CredentialRecord second = SaveCredential(ann, 8, "0000000000000002");

    ASSERT_EQ(Grant(door, first.ID), kSuccess);
    // The door already holds one right, so a second credential is refused, while granting the
    // first again only rewrites its time zones and adds no row.
    EXPECT_EQ(Grant(door, second.ID), errCapacityExceeded);
    EXPECT_EQ(Grant(door, first.ID, "10100000"), kSuccess);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Access"), 1);

    clsAccessRight read;
    read.doorID = door;
    read.CredID = first.ID;
    // The door and credential pair is the lookup key; the store fills the names and the value.
    ASSERT_EQ(rightStore.GetAccessRight(read), kSuccess);
    EXPECT_EQ(read.timeZone, "10100000");
    EXPECT_EQ(read.PersonFullName, "Avery, Ann");
    EXPECT_EQ(read.DoorName, "Lab");
    EXPECT_EQ(read.CredentialValue, "0000000000000001");
    read.CredID = second.ID;
    EXPECT_EQ(rightStore.GetAccessRight(read), errNotFound);
}

TEST_F(AccessRightsTest, DeletingTheLastRightOfATarnexDoorIsReported) {
    const std::int32_t ann = AddPerson("Avery", "Ann");
    const CredentialRecord a = SaveCredential(ann, 4, "01ABCDEF12345678");
    const CredentialRecord b = SaveCredential(ann, 4, "01ABCDEF87654321");
    const std::int32_t tarnex = AddTypedDoor("Vault", kTarnexLock, 4, 63);
    const std::int32_t lock = AddTypedDoor("Lab", kQMLock, 4, 10);
    for (const std::int32_t door : {tarnex, lock}) {
        ASSERT_EQ(Grant(door, a.ID), kSuccess);
        ASSERT_EQ(Grant(door, b.ID), kSuccess);
    }
    std::vector<clsAccessRight> rights;
    ASSERT_EQ(rightStore.GetRightsByDoor(rights, tarnex), kSuccess);
    ASSERT_EQ(rights.size(), 2u);
    EXPECT_EQ(rights[0].DoorType, kTarnexLock);

    EXPECT_EQ(rightStore.DeleteAccessRight(rights[0]), kSuccess);
    // The door's last right is still removed but reported with errLastTarnexRight, so the repeat
    // call finds nothing and succeeds.
    EXPECT_EQ(rightStore.DeleteAccessRight(rights[1]), errLastTarnexRight);
    EXPECT_EQ(rightStore.DeleteAccessRight(rights[1]), kSuccess);  // already gone
    OleDate modified = 0;
    EXPECT_EQ(doorStore.GetDoorLastModifiedDate(tarnex, modified), kSuccess);
    // Deleting marks the Tarnex door modified at the fixture clock's time.
    EXPECT_EQ(modified, clock.Now());

    ASSERT_EQ(rightStore.GetRightsByDoor(rights, lock), kSuccess);
    // A kQMLock door gives no such status for its last right.
    EXPECT_EQ(rightStore.DeleteAccessRight(rights[0]), kSuccess);
    EXPECT_EQ(rightStore.DeleteAccessRight(rights[1]), kSuccess);
}

TEST_F(AccessRightsTest, RightsByCredentialAreByDoorNameAndFilterByGroup) {
    PersonRecord zoe;
    zoe.LastName = "Zed";
    zoe.FirstName = "Zoe";
    zoe.Group = "Night";
    ASSERT_EQ(peopleStore.SavePerson(zoe), kSuccess);
    const CredentialRecord card = SaveCredential(zoe.ID, 8, "0000000000000001");
    for (const char* name : {"Office", "Annex", "Dock"}) {
        ASSERT_EQ(Grant(AddTypedDoor(name, 1, 8, 10), card.ID), kSuccess);
    }
    const auto doorNames = [&](const std::string& group) {
        std::vector<clsAccessRight> rights;
        EXPECT_EQ(rightStore.GetRightsByCredential(rights, card.ID, group), kSuccess);
        std::vector<std::string> names;
        for (const auto& r : rights) names.push_back(r.DoorName);
        return names;
    };
    // Rights come ordered by door name; an empty group applies no filter and the group match
    // ignores case.
    EXPECT_EQ(doorNames(""), (std::vector<std::string>{"Annex", "Dock", "Office"}));
    EXPECT_EQ(doorNames("NIGHT").size(), 3u);
    EXPECT_TRUE(doorNames("Day").empty());
}

TEST_F(AccessRightsTest, ExportedUserListsAreFoundInTheSameMinute) {
    const OleDate stamp = ToOleDate({2026, 12, 12, 10, 30, 10});
    ASSERT_EQ(exportedUserStore.SaveExportedUserEntry("LOBBY001", stamp, "1,2,3"), kSuccess);
    EXPECT_EQ(LogMessages(),
              (std::vector<std::string>{
                  "clsDBConnection.SaveExportedUserEntry: ExportedUsers Recordset Open",
                  "clsDBConnection.SaveExportedUserEntry: ExportedUsers Updated"}));
    struct Probe {
        const char* file;
        OleDate when;
        Status expected;
    };
    // The stamp is 10:30:10, so +40 s and -10 s stay within 10:30, while +50 s reaches 10:31:00
    // and -11 s 10:29:59. File names match regardless of case, and a miss returns 0 and leaves the
    // list untouched.
    const Probe probes[] = {{"LOBBY001", stamp + 40 * kSecond, kSuccess},
                            {"lobby001", stamp - 10 * kSecond, kSuccess},
                            {"LOBBY001", stamp + 50 * kSecond, 0},
                            {"LOBBY001", stamp - 11 * kSecond, 0},
                            {"LOBBY002", stamp, 0}};
    for (const Probe& p : probes) {
        std::string users = "untouched";
        EXPECT_EQ(exportedUserStore.FindExportedUserEntry(p.file, p.when, users), p.expected)
            << p.when;
        EXPECT_EQ(users, p.expected == kSuccess ? "1,2,3" : "untouched");
    }

    ASSERT_EQ(exportedUserStore.SaveExportedUserEntry("LOBBY001", stamp + 1 * kSecond, "4"),
              kSuccess);
    ASSERT_EQ(exportedUserStore.SaveExportedUserEntry("LOBBY001", stamp + 2 * kSecond, "5"),
              kSuccess);
    ASSERT_EQ(exportedUserStore.SaveExportedUserEntry("OTHER001", stamp, "6"), kSuccess);
    // With lists at the stamp and 1 and 2 seconds after it, only the one at the stamp itself is
    // removed; the other file's list is kept.
    ASSERT_EQ(exportedUserStore.DeleteExportedUserEntriesOlder("LOBBY001", stamp + 1.4 * kSecond),
              kSuccess);
    SQLite::Statement left(db(), "SELECT UserList FROM ExportedUsers ORDER BY rowid");
    std::vector<std::string> lists;
    while (left.executeStep()) lists.push_back(left.getColumn(0).getString());
    EXPECT_EQ(lists, (std::vector<std::string>{"4", "5", "6"}));

    // Of two lists in one minute the later one is found, and both go with their minute.
    std::string users;
    ASSERT_EQ(exportedUserStore.FindExportedUserEntry("LOBBY001", stamp, users), kSuccess);
    EXPECT_EQ(users, "5");
    // Given 10:30:40 and a lower-case name, both remaining LOBBY001 lists of 10:30 go, leaving
    // only OTHER001's.
    ASSERT_EQ(exportedUserStore.DeleteExportedUserEntriesOfMinute("lobby001", stamp + 30 * kSecond),
              kSuccess);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ExportedUsers"), 1);
    EXPECT_EQ(exportedUserStore.FindExportedUserEntry("OTHER001", stamp, users), kSuccess);
}

}  // namespace
}  // namespace tessera
