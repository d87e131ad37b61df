/*
 * Tests clsPerson and SavePersonEntry. The person tests cover full names, stored fields, and
 * history rows on rename. They also cover all-or-nothing renames, deleting credentials and opening
 * a closed connection. The SavePersonEntry checks cover names, dates, phones, trimming and UTF-8.
 * The file also checks clsCredential's copy, equality and text form, and ValidateAccessRights,
 * which drops rights to doors that cannot take a credential.
 */
#include "model/Person.h"
#include "model/PersonRules.h"
#include "store/CredentialFixture.h"

namespace tessera {
namespace {

class PersonTest : public test::CredentialFixture {
protected:
    // Returns an unsaved person (ID 0) bound to the fixture's connection.
    clsPerson NewPerson(const std::string& last, const std::string& first) {
        clsPerson person(connection);
        person.LastName = last;
        person.FirstName = first;
        return person;
    }

    // Counts the history rows recorded under the given owner name.
    std::int64_t HistoryRows(const std::string& ownerName) {
        return Count("SELECT COUNT(*) FROM CredentialHistory WHERE ch_OwnerName = '" + ownerName +
                     "'");
    }
};

TEST_F(PersonTest, FullNameAddsTheInitialWithAPoint) {
    struct Case {
        const char* initial;
        const char* fullName;
    };
    // The initial is followed by a point, and an empty initial adds neither a blank nor a point.
    for (const Case& c : {Case{"Q", "Doe, Jane Q."}, Case{"", "Doe, Jane"}}) {
        clsPerson person = NewPerson("Doe", "Jane");
        person.PersonInitial = c.initial;
        EXPECT_EQ(person.FullName(), c.fullName);
    }
}

TEST_F(PersonTest, SavedFieldsReadBack) {
    clsPerson person = NewPerson("Doe", "Jane");
    person.Postal = "12345";
    person.ForeignID = "E-77";
    person.Deactivation = ToOleDate(2027, 1, 31);
    // Other is not stored, so it reads back empty, and an unset Activation reads back as 0.
    person.Other = "not stored";
    ASSERT_EQ(person.Save(), kSuccess);
    ASSERT_NE(person.ID, 0);

    clsPerson read(connection);
    ASSERT_EQ(read.UpdateFromDB(person.ID), kSuccess);
    EXPECT_EQ(read.FullName(), "Doe, Jane");
    EXPECT_EQ(read.Postal, "12345");
    EXPECT_EQ(read.ForeignID, "E-77");
    EXPECT_EQ(read.Activation, 0);
    EXPECT_EQ(read.Deactivation, ToOleDate(2027, 1, 31));
    EXPECT_EQ(read.Other, "");
}

TEST_F(PersonTest, RenamingAddsOneHistoryRowPerCredential) {
    clsPerson person = NewPerson("Doe", "Jane");
    ASSERT_EQ(person.Save(), kSuccess);
    SaveCredential(person.ID, 1, "4321");
    SaveCredential(person.ID, 8, "0000000400000001");

    // Adding the initial changes FullName, so the save writes one history row per credential (two)
    // under the new name.
    person.PersonInitial = "Q";
    EXPECT_EQ(person.Save(), kSuccess);
    EXPECT_EQ(HistoryRows("Doe, Jane Q."), 2);

    // A notes-only save leaves FullName as it was and adds no history row.
    person.Notes = "no name change";
    EXPECT_EQ(person.Save(), kSuccess);
    EXPECT_EQ(HistoryRows("Doe, Jane Q."), 2);
}

TEST_F(PersonTest, ARenameWhoseCredentialCannotBeSavedAgainChangesNoRow) {
    clsPerson person = NewPerson("Doe", "Jane");
    ASSERT_EQ(person.Save(), kSuccess);
    SaveCredential(person.ID, 1, "4321");
    SaveCredential(person.ID, 8, "0000000400000001");
    const std::string before = Snapshot();
    // The trigger fails history inserts for type 8 credentials. The rename must then fail with a
    // positive code, and the database snapshot must match, so even the PIN's history row is not
    // kept.
    InjectFailure("BEFORE INSERT ON CredentialHistory WHEN NEW.ch_CredType = 8");

    person.FirstName = "Janet";
    EXPECT_GT(person.Save(), 0);
    RemoveFailure();
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(PersonTest, DeleteAllCredentialsLosesThem) {
    clsPerson person = NewPerson("Doe", "Jane");
    ASSERT_EQ(person.Save(), kSuccess);
    SaveCredential(person.ID, 1, "4321");
    SaveCredential(person.ID, 8, "0000000400000001");

    // The two credential rows are removed, and each is recorded in history under the owner name
    // "LOST".
    ASSERT_EQ(person.DeleteAllCredentials(), kSuccess);
    EXPECT_EQ(person.CredentialCount(), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Credential"), 0);
    EXPECT_EQ(HistoryRows("LOST"), 2);

    // Delete then removes the person's tblUser row.
    ASSERT_EQ(person.Delete(), kSuccess);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblUser"), 0);
}

TEST_F(PersonTest, ClosedConnectionIsOpenedForTheOperationOnly) {
    clsPerson person = NewPerson("Doe", "Jane");
    ASSERT_EQ(person.Save(), kSuccess);
    // The read opens the closed connection for itself and closes it again afterwards.
    connection.CloseConnection();

    clsPerson read(connection);
    EXPECT_EQ(read.UpdateFromDB(person.ID), kSuccess);
    EXPECT_EQ(read.LastName, "Doe");
    EXPECT_FALSE(connection.IsOpen());

    // A facility without a working database: its connection cannot be opened.
    clsFacility elsewhere{root.Paths(), clock};
    elsewhere.FacilityName = "Elsewhere";
    clsDBConnection closed(elsewhere);
    clsPerson unopenable(closed);
    EXPECT_EQ(unopenable.UpdateFromDB(person.ID), errNotOpen);
    EXPECT_EQ(unopenable.LastName, "");
}

TEST_F(PersonTest, SaveEntryRules) {
    const OleDate jan = ToOleDate(2027, 1, 1);
    const OleDate feb = ToOleDate(2027, 2, 1);
    struct Case {
        const char* last;
        const char* first;
        OleDate activation;
        OleDate expiration;
        std::vector<ScriptedUi::Shown> shown;  // empty: saved
    };
    // A blank-only last name counts as missing. Equal dates are refused, because the expiration
    // must be strictly later. A zero date on either side skips the comparison. A 17-character last
    // name is refused.
    const Case cases[] = {
        {"", "Jane", 0, 0, {{"Invalid Input", "First and Last Name are required"}}},
        {"  ", "Jane", 0, 0, {{"Invalid Input", "First and Last Name are required"}}},
        {"Doe", "", 0, 0, {{"Invalid Input", "First and Last Name are required"}}},
        {"Doe",
         "Jane",
         feb,
         jan,
         {{"Data Entry Error", "Expiration Date must be after Activation Date"}}},
        {"Doe",
         "Jane",
         jan,
         jan,
         {{"Data Entry Error", "Expiration Date must be after Activation Date"}}},
        {"Doe", "Jane", jan, feb, {}},
        {"Doe", "Jane", 0, jan, {}},
        {"Doe", "Jane", feb, 0, {}},
        {"Seventeen-Letters", "Jane", 0, 0, {{"Data Entry Error", "Last name is invalid"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.last) + "/" + c.first);
        ScriptedUi caseUi;
        clsPerson person = NewPerson(c.last, c.first);
        person.Activation = c.activation;
        person.Deactivation = c.expiration;
        // The entry is saved, and an ID assigned, exactly when no dialog was shown.
        EXPECT_EQ(SavePersonEntry(caseUi, person), c.shown.empty());
        EXPECT_EQ(caseUi.shown(), c.shown);
        EXPECT_EQ(person.ID != 0, c.shown.empty());
    }
}

TEST_F(PersonTest, APhoneRefusalSaysWhatAPhoneNumberTakes) {
    ScriptedUi caseUi;
    clsPerson person = NewPerson("Doe", "Jane");
    // A cell number with + and blanks passes. The refusal names the home phone field only.
    person.CellPhone = "+44 20 7946 0011";
    person.HomePhone = "call me";
    EXPECT_FALSE(SavePersonEntry(caseUi, person));
    EXPECT_EQ(caseUi.texts(), std::vector<std::string>{
                                  "Home phone entered is invalid: use up to 16 digits and "
                                  "blanks with + ( ) - such as +44 20 7946 0011."});
    person.HomePhone = "020 7946 0011";
    EXPECT_TRUE(SavePersonEntry(caseUi, person));
}

// The window and the command line alike: blanks around a field are not kept, but in the notes.
TEST_F(PersonTest, SaveEntryTakesFieldsWithoutTheBlanksAroundThem) {
    ScriptedUi caseUi;
    // With its blanks this last name is 17 characters, so trimming must happen before the length
    // check for it to be accepted.
    clsPerson person = NewPerson(" Sixteen-Letters ", "Jane\t");
    person.Group = " Staff ";
    person.City = "  Oslo";
    // Notes keep their surrounding blanks, unlike every other field.
    person.Notes = " as typed ";
    ASSERT_TRUE(SavePersonEntry(caseUi, person));
    clsPerson stored(connection);
    ASSERT_EQ(stored.UpdateFromDB(person.ID), kSuccess);
    EXPECT_EQ(stored.LastName, "Sixteen-Letters");
    EXPECT_EQ(stored.FirstName, "Jane");
    EXPECT_EQ(stored.Group, "Staff");
    EXPECT_EQ(stored.City, "Oslo");
    EXPECT_EQ(stored.Notes, " as typed ");
}

// Every face (window, command line, import) saves through this rule; broken bytes would reach
// the locks' files and split their fields.
TEST_F(PersonTest, SaveEntryRefusesTextThatIsNotUtf8NamingTheField) {
    struct Case {
        std::string clsPerson::*field;
        const char* value;
        const char* label;
    };
    // Each value is malformed UTF-8 in one field, and the refusal names that field's label.
    const Case cases[] = {
        {&clsPerson::FirstName, "\xFF\xFE", "First Name"},
        {&clsPerson::LastName, "Bad\xC3", "Last Name"},
        {&clsPerson::Group, "Nig\xE2\x82", "Group"},
        {&clsPerson::City, "Z\xFCrich", "City"},
        {&clsPerson::Notes, "\x80", "Notes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScriptedUi caseUi;
        clsPerson person = NewPerson("Bad", "Name");
        // The pointer to member puts the bad value into the field under test.
        person.*c.field = c.value;
        EXPECT_FALSE(SavePersonEntry(caseUi, person));
        EXPECT_EQ(caseUi.shown(),
                  (std::vector<ScriptedUi::Shown>{
                      {"Data Entry Error", std::string("Illegal characters in ") + c.label +
                                               ", the text is not valid UTF-8."}}));
        EXPECT_EQ(person.ID, 0);
        // The store refuses it as well, for code that saves without the rule.
        EXPECT_NE(person.Save(), kSuccess);
    }
    // After all the refusals, no person row was stored.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblUser"), 0);

    ScriptedUi caseUi;
    // Correctly encoded non-ASCII text in names and city passes.
    clsPerson accented = NewPerson("M\xC3\xBCller", "Zo\xC3\xAB");
    accented.City = "Z\xC3\xBCrich";
    EXPECT_TRUE(SavePersonEntry(caseUi, accented));
}

TEST_F(PersonTest, CredentialCopyEqualityAndText) {
    clsCredential card;
    card.ID = 7;
    card.cFunction = 2;
    card.cType = 8;
    card.Value = "0000000400000001";
    card.PlusPin = "55";
    card.OwnerId = 3;
    card.Other = "x";
    card.OwnersLastName = "Doe";
    // The text form joins ID, function, value, PlusPin, owner, type and Other with semicolons,
    // leaving out OwnersLastName.
    EXPECT_EQ(card.ToString(), "7;2;0000000400000001;55;3;8;x");

    clsCredential copy;
    // MakeCopy carries OwnersLastName too. IsEqual ignores Name but compares PlusPin.
    EXPECT_EQ(card.MakeCopy(copy), kSuccess);
    EXPECT_TRUE(copy.IsEqual(card));
    EXPECT_EQ(copy.OwnersLastName, "Doe");
    copy.Name = "names are not compared";
    EXPECT_TRUE(copy.IsEqual(card));
    copy.PlusPin = "56";
    EXPECT_FALSE(copy.IsEqual(card));
}

TEST_F(PersonTest, ValidateAccessRightsKeepsOnlyDoorsThatTakeTheCredential) {
    const std::int32_t owner = AddPerson("Doe", "Jane");
    // The third argument is the door's credential-type mask: QM and Tarnex take type 8, while
    // PinOnly takes only type 1.
    const std::int32_t qm = AddTypedDoor("QM", 1, 8, 10);
    const std::int32_t tarnex = AddTypedDoor("Tarnex", 2, 8 | 4, 10);
    const std::int32_t pinOnly = AddTypedDoor("PinOnly", 1, 1, 10);
    clsCredential card(SaveCredential(owner, 8, "0000000400000001", 1));
    for (std::int32_t door : {qm, tarnex, pinOnly}) ASSERT_EQ(Grant(door, card.ID), kSuccess);

    card.cFunction = 2;  // TOGGLE: Tarnex locks take NORMAL only
    EXPECT_EQ(card.ValidateAccessRights(connection), kSuccess);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Access"), 1);
    // The single remaining row is QM's, since Count returns the first column.
    EXPECT_EQ(Count("SELECT DoorNumber FROM Access"), qm);
}

}  // namespace
}  // namespace tessera
