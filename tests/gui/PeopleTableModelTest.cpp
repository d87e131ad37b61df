/*
 * Checks that PeopleTableModel keeps its group and search filters across reads, and that each Load
 * or Find replaces the rows. The fixture stores three people named Kim: Doe in "Staff", Dodd in
 * "staff" and Adams in "Visitors", each with an address that holds their last name. Cells reads
 * one column from every row for comparison.
 */
#include "GuiFixture.h"
#include "gui/PeopleTableModel.h"
#include "store/PeopleStore.h"

namespace tessera {
namespace {

using gui::PeopleTableModel;

class PeopleTableModelTest : public test::GuiFixture {
protected:
    PeopleTableModelTest() {
        OpenFacility();
        for (const auto& [last, group] : {std::pair{"Doe", "Staff"}, std::pair{"Dodd", "staff"},
                                          std::pair{"Adams", "Visitors"}}) {
            PersonRecord person;
            person.LastName = last;
            person.FirstName = "Kim";
            person.Group = group;
            person.Address1 = std::string("1 ") + last + " Road";
            EXPECT_EQ(PeopleStore(connection).SavePerson(person), kSuccess);
        }
    }

    QStringList Cells(int column) const {
        QStringList cells;
        for (int row = 0; row < model.rowCount(); ++row)
            cells << model.index(row, column).data().toString();
        return cells;
    }

    PeopleTableModel model{connection};
};

// The filters stay through a new read, and each read shows its own rows.
TEST_F(PeopleTableModelTest, FiltersApplyToEachReadOfTheRows) {
    ASSERT_EQ(model.Load(clsPeople::kByName), kSuccess);
    // "STAFF" takes both Doe and Dodd, so the group match ignores case; the rows come by name,
    // with Dodd before Doe.
    model.SetGroup("STAFF");
    EXPECT_EQ(Cells(PeopleTableModel::kName), (QStringList{"Dodd, Kim", "Doe, Kim"}));
    // "oE" keeps only Doe's row, so the search ignores case as well; Dodd's texts hold no "oe".
    model.SetSearch("oE");
    EXPECT_EQ(Cells(PeopleTableModel::kAddress), QStringList{"1 Doe Road"});

    model.SetGroup(std::nullopt);
    model.SetSearch("");
    // With both filters cleared, Find on Address1 reads only the row whose address holds "Adams".
    ASSERT_EQ(model.Find("Address1", "Adams"), kSuccess);
    EXPECT_EQ(Cells(PeopleTableModel::kName), QStringList{"Adams, Kim"});
    EXPECT_EQ(Cells(PeopleTableModel::kGroup), QStringList{"Visitors"});
    // Adams, the third person stored, is expected to carry user number 3.
    EXPECT_EQ(model.UserNumber(0), 3);
}

}  // namespace
}  // namespace tessera
