/*
 * Tests peopleStore through StoreFixture against tblUser. Saving assigns or checks numbers and
 * validates each text field, and date changes stamp LastModified on doors whose type keeps dates.
 * Listing and searching treat quotes and LIKE wildcards as plain text. The helpers build minimal
 * records, save them expecting success and grant credentials at doors, while StoredRow compares a
 * row written by SavePerson with one inserted by plain SQL. A closed connection is checked against
 * both the people and door stores.
 */
#include "StoreFixture.h"

namespace tessera {
namespace {

class PeopleTest : public test::StoreFixture {
protected:
    PersonRecord Person(const std::string& last, const std::string& first) {
        PersonRecord person;
        person.LastName = last;
        person.FirstName = first;
        return person;
    }
    // Takes the record by value because SavePerson writes the new number into it; EXPECT_EQ
    // records a failed save, but the test goes on with whatever ID the record then holds.
    std::int32_t Save(PersonRecord person) {
        EXPECT_EQ(peopleStore.SavePerson(person), kSuccess);
        return person.ID;
    }
    // Every column of the person's row but its number, each with its stored type.
    std::string StoredRow(std::int32_t UserNumber) {
        // Builds one expression that joins typeof and quote of every column in table order, for
        // example text:'Oslo' for City, so NULL, empty text, integer and real all give different
        // strings. Names are double-quoted because Group is a keyword. An unknown number gives "".
        std::string values;
        SQLite::Statement columns(
            db(), "SELECT name FROM pragma_table_info('tblUser') WHERE name <> 'UserNumber'");
        while (columns.executeStep()) {
            const std::string name = "\"" + columns.getColumn(0).getString() + "\"";
            values += (values.empty() ? "" : " || '|' || ") + std::string("typeof(") + name +
                      ") || ':' || quote(" + name + ")";
        }
        SQLite::Statement row(db(), "SELECT " + values + " FROM tblUser WHERE UserNumber = ?");
        row.bind(1, UserNumber);
        return row.executeStep() ? row.getColumn(0).getString() : "";
    }
    // A right of the person's credential at the door.
    void Grant(std::int32_t person, std::int32_t door) {
        // The Access row takes the credential just inserted through last_insert_rowid(), so these
        // two statements must stay in this order.
        Exec("INSERT INTO Credential (CredName, CredOwnersUID, CredType) VALUES ('c', " +
             std::to_string(person) + ", 1)");
        Exec("INSERT INTO Access (DoorNumber, UserNumber, CredNumber) VALUES (" +
             std::to_string(door) + ", " + std::to_string(person) + ", last_insert_rowid())");
    }
};

TEST_F(PeopleTest, SaveCreatesThenReportsANameChange) {
    PersonRecord person = Person("Lovelace", "Ada");
    person.Group = "Engineering";
    person.eMail = "ada@example.com";
    person.Postal = "12345";
    person.ForeignID = "E-1";
    ASSERT_EQ(peopleStore.SavePerson(person), kSuccess);
    // The first save into an empty table gets number 1.
    EXPECT_EQ(person.ID, 1);

    person.FirstName = "Augusta";
    // Renaming a stored person returns errUserNameChanged once; sending the same record again
    // succeeds and stores the new first name.
    EXPECT_EQ(peopleStore.SavePerson(person), errUserNameChanged);
    EXPECT_EQ(peopleStore.SavePerson(person), kSuccess);

    PersonRecord read;
    ASSERT_EQ(peopleStore.GetPerson(1, read), kSuccess);
    EXPECT_EQ(read.FirstName, "Augusta");
    EXPECT_EQ(read.eMail, "ada@example.com");
    EXPECT_EQ(read.Postal, "12345");
    EXPECT_EQ(read.ForeignID, "E-1");
    // An Activation that was never set reads back as 0.0.
    EXPECT_EQ(read.Activation, 0.0);
    EXPECT_EQ(peopleStore.GetPerson(99, read), errNotFound);

    PersonRecord missing = Person("No", "Body");
    // A nonzero ID with no row is refused with errNotFound instead of being inserted, as the count
    // of one shows.
    missing.ID = 42;
    EXPECT_EQ(peopleStore.SavePerson(missing), errNotFound);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblUser"), 1);
}

// A new person's row holds exactly what an insert of every written column stores, whichever
// of the texts are left empty.
TEST_F(PeopleTest, NewPersonRowIsTheSameWhateverTextsAreEmpty) {
    // The columns SavePerson is expected to write, in bind order; ZipCode takes Postal and
    // ForiegnID takes ForeignID.
    const char* const columns =
        "LastName, FirstName, PersonInitial, ActivationDate, ExpirationDate, \"Group\", "
        "HomePhone, WorkPhone, CellPhone, Address1, Address2, Address3, eMail, City, State, "
        "Country, ZipCode, ForiegnID, Notes";
    PersonRecord full = Person("Doe", "Jane");
    full.PersonInitial = "Q";
    full.Activation = 46000.5;
    full.Group = "Staff";
    full.HomePhone = "555-1234";
    full.eMail = "jane@example.com";
    full.Address3 = "Suite 9";
    full.Country = "Norway";
    full.Notes = "note";
    PersonRecord some = Person("Kim", "Lee");
    some.City = "Oslo";
    some.Deactivation = 47000;
    // Covers a record with only names, one with a city and a deactivation date, and one with most
    // texts set, so both empty and filled texts are compared.
    for (const PersonRecord& person : {Person("Doe", "Jane"), some, full}) {
        const std::int32_t saved = Save(person);
        SQLite::Statement direct(db(), std::string("INSERT INTO tblUser (") + columns +
                                           ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                           "?, ?, ?, ?, ?)");
        int parameter = 0;
        for (const std::string* text : {&person.LastName, &person.FirstName,
                                        &person.PersonInitial}) {
            direct.bind(++parameter, *text);
        }
        direct.bind(++parameter, person.Activation);
        direct.bind(++parameter, person.Deactivation);
        for (const std::string* text :
             {&person.Group, &person.HomePhone, &person.WorkPhone, &person.CellPhone,
              &person.Address1, &person.Address2, &person.Address3, &person.eMail, &person.City,
              &person.State, &person.Country, &person.Postal, &person.ForeignID, &person.Notes}) {
            direct.bind(++parameter, *text);
        }
        direct.exec();
        const std::int32_t written = static_cast<std::int32_t>(db().getLastInsertRowid());
        // Compares the type and value of each column; a NULL where the plain insert stores empty
        // text, or a date kept as text, shows up as a difference.
        EXPECT_EQ(StoredRow(saved), StoredRow(written)) << person.LastName;
    }
}

TEST_F(PeopleTest, FieldChecksReturnTheirCodesAndWriteNothing) {
    struct Case {
        std::string PersonRecord::*field;
        std::string value;
        Status expected;
    };
    // 17 characters is too many for last name, group, cell phone and postal code, 2 is too many
    // for the initial, and 33 for notes. An empty last name, a '#' in a name or ID, a '.' or a
    // letter in a phone, a tab in an address and an e-mail without '@' are refused too.
    const Case cases[] = {
        {&PersonRecord::LastName, std::string(17, 'L'), errLastNameInvalid},
        {&PersonRecord::LastName, "", errLastNameInvalid},
        {&PersonRecord::FirstName, "A#B", errFirstNameInvalid},
        {&PersonRecord::Group, std::string(17, 'G'), errGroupNameInvalid},
        {&PersonRecord::PersonInitial, "AB", errMiddleInitialInvalid},
        {&PersonRecord::HomePhone, "555.1234", errHomePhoneInvalid},
        {&PersonRecord::WorkPhone, "x", errWorkPhoneInvalid},
        {&PersonRecord::CellPhone, "12345678901234567", errCellPhoneInvalid},
        {&PersonRecord::eMail, "no-at-sign", errEmailInvalid},
        {&PersonRecord::City, "a\tb", errAddressInvalid},
        {&PersonRecord::Postal, std::string(17, '1'), errAddressInvalid},
        {&PersonRecord::ForeignID, "#1", errIdInvalid},
        {&PersonRecord::Notes, std::string(33, 'n'), errNotesInvalid},
    };
    for (const auto& c : cases) {
        PersonRecord person = Person("Valid", "Person");
        // Sets one field through the member pointer on an otherwise valid record, so each code is
        // tied to that field alone.
        person.*c.field = c.value;
        EXPECT_EQ(peopleStore.SavePerson(person), c.expected) << c.value;
    }
    // No case wrote a row, so validation runs before any insert.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblUser"), 0);
}

TEST_F(PeopleTest, DateChangesMarkOnlyDoorsWhoseLockKeepsThoseDates) {
    const std::int32_t person = Save(Person("Hopper", "Grace"));
    // AddDoor's second argument is the door type.
    const std::int32_t lock = AddDoor("QMLock", 1);  // keeps activation and expiration dates
    const std::int32_t mechanical = AddDoor("Mechanical", 6);  // keeps no dates
    Grant(person, lock);
    Grant(person, mechanical);

    PersonRecord stored;
    ASSERT_EQ(peopleStore.GetPerson(person, stored), kSuccess);
    // The new deactivation date stamps clock.Now() on the type 1 door where the person has a right
    // and leaves the type 6 door at 0.
    stored.Deactivation = ToOleDate(2030, 1, 1);
    EXPECT_EQ(peopleStore.SavePerson(stored), kSuccess);
    EXPECT_EQ(
        ScalarDouble("SELECT LastModified FROM Door WHERE DoorNumber = " + std::to_string(lock)),
        clock.Now());
    EXPECT_EQ(ScalarDouble("SELECT LastModified FROM Door WHERE DoorNumber = " +
                           std::to_string(mechanical)),
              0.0);

    Exec("UPDATE Door SET LastModified = 0");
    // A change to the notes alone stamps no door.
    stored.Notes = "only notes";
    EXPECT_EQ(peopleStore.SavePerson(stored), kSuccess);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Door WHERE LastModified <> 0"), 0);
}

TEST_F(PeopleTest, ListsGroupsAndSearchesMatchTextLiterally) {
    PersonRecord a = Person("O'Brien", "Pat");
    a.Group = "Sales";
    a.PersonInitial = "Q";
    PersonRecord b = Person("Smith", "100%_sure");
    b.Group = "admin";
    PersonRecord c = Person("Adams", "Zoe");
    Save(a);
    Save(b);
    Save(c);

    // The vector is cleared before filling; the result leaves out the person with no group and
    // sorts without regard to case.
    std::vector<std::string> groups{"untouched"};
    ASSERT_EQ(peopleStore.GetGroupNames(groups), kSuccess);
    EXPECT_EQ(groups, (std::vector<std::string>{"admin", "Sales"}));

    std::vector<PeopleListRow> rows;
    // The second argument picks the order. 2 sorts by last name, giving Adams first, with the
    // initial shown as "Q."; 1 sorts by group, where the person without one comes first.
    ASSERT_EQ(peopleStore.GetPeopleList(rows, 2), kSuccess);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].DisplayName, "Adams, Zoe");
    EXPECT_EQ(rows[1].DisplayName, "O'Brien, Pat Q.");
    ASSERT_EQ(peopleStore.GetPeopleList(rows, 1), kSuccess);
    EXPECT_EQ(rows[0].DisplayName, "Adams, Zoe");  // no group sorts first
    EXPECT_EQ(rows[1].Group, "admin");

    // Matching is by substring and ignores case. "'" and "o'b" find the last name with an
    // apostrophe, while "%", "_" and "%_" match only the first name that holds those characters,
    // and "x%" finds nothing.
    const std::pair<std::string, std::size_t> searches[] = {{"'", 1},   {"%", 1},  {"_", 1},
                                                            {"o'b", 1}, {"%_", 1}, {"x%", 0}};
    for (const auto& [criteria, expected] : searches) {
        ASSERT_EQ(
            peopleStore.FindPeopleByField(
                rows,
                criteria == "%" || criteria == "_" || criteria == "%_" ? "FirstName" : "LastName",
                criteria),
            kSuccess);
        EXPECT_EQ(rows.size(), expected) << criteria;
    }
    rows.clear();
    // A field name that is not a plain column is refused with errNotFound, and the rows stay
    // empty.
    EXPECT_EQ(peopleStore.FindPeopleByField(rows, "LastName LIKE '%' OR 1=1 --", "x"), errNotFound);
    EXPECT_TRUE(rows.empty());
}

TEST_F(PeopleTest, EveryOperationRefusesAClosedConnection) {
    connection.CloseConnection();
    PersonRecord person = Person("A", "B");
    std::vector<std::string> groups;
    std::vector<DeviceRecord> doors;
    std::int32_t qty = 0;
    EXPECT_EQ(peopleStore.SavePerson(person), errNotOpen);
    EXPECT_EQ(peopleStore.GetPerson(1, person), errNotOpen);
    EXPECT_EQ(peopleStore.GetGroupNames(groups), errNotOpen);
    EXPECT_EQ(doorStore.GetAllDevices(doors), errNotOpen);
    EXPECT_EQ(doorStore.GetQtyPalmgateIIDevices(qty), errNotOpen);
    EXPECT_EQ(doorStore.GetDoorAccessRightCount(1), errNotOpen);
    // After closing, DBName is empty as well.
    EXPECT_EQ(connection.DBName(), "");
}

}  // namespace
}  // namespace tessera
