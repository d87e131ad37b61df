/*
 * Tests the import layout line, the column labels offered for a facility, the dialog's checks on
 * delimiter codes, skip counts and readiness to import, and how layouts are saved, replaced and
 * deleted in the templates file. ParseLayout reads a semicolon-separated line whose fields are, in
 * order, the name, delimiter code, default function, lines to skip, PIN digits, the +PIN flag,
 * then one label per column. ToLine writes the same fields back. ScriptedUi records every message
 * shown and serves queued inputs and answers, so each test compares the exact messages in the
 * order they appeared.
 */
#include <gtest/gtest.h>

#include "TestRoot.h"
#include "base/Facility.h"
#include "import/ImportDialog.h"
#include "import/ImportLayout.h"
#include "import/LayoutFile.h"
#include "platform/Clock.h"
#include "testing/FixedClock.h"
#include "testing/ScriptedUi.h"

namespace tessera {
namespace {

using Shown = std::vector<ScriptedUi::Shown>;

TEST(ImportLayoutTest, LineRoundTripsAndBadLinesAreRefused) {
    // The fields are name, delimiter 9, function 32, one line to skip, 4 PIN digits, +PIN flag 1,
    // then three columns; "PIN" is the third column, so its index is 2.
    const std::string line = "Staff;9;32;1;4;1;Last Name;*Ignore*;PIN";
    const auto layout = ParseLayout(line);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->Name, "Staff");
    EXPECT_EQ(layout->Delimiter, 9);
    EXPECT_EQ(layout->DefaultFunction, 32);
    EXPECT_EQ(layout->LinesToSkip, 1);
    EXPECT_EQ(layout->PinDigits, 4);
    EXPECT_TRUE(layout->PinIsPlusPin);
    // ColumnOf gives a zero-based column index, and nullopt for a field that no column holds.
    EXPECT_EQ(layout->ColumnOf(ImportField::Pin), 2u);
    EXPECT_EQ(layout->ColumnOf(ImportField::Card), std::nullopt);
    // ToLine must rebuild exactly the text parsed, so a layout read from the file and saved again
    // is unchanged.
    EXPECT_EQ(layout->ToLine(), line);
    // Each line is refused for one reason: no flag and no columns, a non-numeric delimiter,
    // delimiter 256, a negative skip count, or a negative delimiter.
    for (const char* bad : {"Staff;9;32;1;4", "Staff;x;32;1;4;0;PIN", "Staff;256;1;0;0;0;PIN",
                            "Staff;44;1;-1;0;0;PIN", "Staff;-1;1;0;0;0;PIN"}) {
        EXPECT_FALSE(ParseLayout(bad)) << bad;
    }
}

TEST(ImportLayoutTest, LabelsOfferedFollowTheCredentialsInUse) {
    test::TestRoot root;
    FixedClock clock{0};
    clsFacility facility{root.Paths(), clock};
    // With iButton off and Palmgate on, the expected list holds a "Palmgate" label but no iButton
    // label, and "*Ignore*" comes last.
    facility.UseiButton = false;
    facility.UsePalmgate = true;
    const std::vector<std::string> expected{"First Name", "Last Name",       "PIN",
                                            "Card",       "Palmgate",        "Middle Initial",
                                            "Group",      "Activation Date", "Expiration Date",
                                            "Address 1",  "Address 2",       "Address 3",
                                            "City",       "State",           "ZIP",
                                            "Country",    "Home Phone",      "Work Phone",
                                            "Cell Phone", "eMail",           "ID",
                                            "Notes",      "*Ignore*"};
    // EXPECT_EQ compares the vectors element by element, so the order of the labels is checked as
    // well as their presence.
    EXPECT_EQ(ColumnLabels(facility), expected);
}

TEST(ImportDialogTest, DelimiterCodes) {
    // The same message is shown for every refused code, whether it is out of range, not a number,
    // empty, or a refused character.
    const ScriptedUi::Shown refused{
        "Invalid Input",
        "ASCII delimiter must be a numeric value between 0 and 255.  The Character this ASCII "
        "value represents cannot be alphanumeric or the apostrophe"};
    // Accepted codes come back as their number; the refused ones are the ASCII letters 65 and 97,
    // the digit 48, the apostrophe 39, the out-of-range 256 and -1, text that is not a number, and
    // empty text.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"44", 44}, {"9", 9},   {"0", 0},    {"255", 255}, {"65", {}}, {"97", {}},
        {"48", {}}, {"39", {}}, {"256", {}}, {"-1", {}},   {"x", {}},  {"", std::nullopt}};
    for (const auto& [text, code] : cases) {
        ScriptedUi ui;
        EXPECT_EQ(CheckDelimiterCode(ui, text), code) << text;
        // A refused code shows the message exactly once; an accepted code shows nothing.
        EXPECT_EQ(ui.shown(), code ? Shown{} : Shown{refused}) << text;
    }
    ScriptedUi ui;
    // CheckLayoutDelimiter takes the delimiter as a character rather than as text; an alphanumeric
    // one is refused with its own title and text.
    EXPECT_FALSE(CheckLayoutDelimiter(ui, 'A'));
    EXPECT_EQ(ui.shown(), Shown({{"Invalid Setting", "Reset delimiter to legal value"}}));
}

TEST(ImportDialogTest, LinesToSkipAndPinsPossible) {
    ScriptedUi ui;
    EXPECT_EQ(CheckLinesToSkip(ui, "2"), 2);
    EXPECT_EQ(CheckLinesToSkip(ui, "two"), std::nullopt);
    // Only the refused text showed a message; the accepted "2" added nothing to ui.shown().
    EXPECT_EQ(ui.shown(), Shown({{"Invalid Input", "Enter a number"}}));
    EXPECT_EQ(PinsPossibleText(4), "(625 PINs possible)");
    // With no PIN digit count set, the text reports zero possible PINs.
    EXPECT_EQ(PinsPossibleText(std::nullopt), "(0 PINs possible)");
}

TEST(ImportDialogTest, ImportNeedsAHandFunctionAndAFileThatOpens) {
    test::TestRoot root;
    const auto file = root.Write("people.txt", "Doe\n");
    struct Case {
        const char* layout;
        std::filesystem::path file;
        Shown shown;
    };
    const Shown function{{"Invalid Setting",
                          "Function must be set to 'Normal' or 'Pass Through' when importing "
                          "Palmgates"}};
    const Shown unreadable{{"Invalid Import File Specified",
                            "The import file specified is invalid or cannot be opened"}};
    // Only a layout with a Palmgate column is checked for its function: functions 1 and 32 pass, 2
    // is refused, while a Card column passes with 2. A path that does not exist and a path that is
    // a folder both count as a file that cannot be opened.
    const Case cases[] = {
        {"t;44;1;0;0;0;Palmgate", file, {}},
        {"t;44;32;0;0;0;Palmgate", file, {}},
        {"t;44;2;0;0;0;Palmgate", file, function},
        {"t;44;2;0;0;0;Card", file, {}},
        {"t;44;1;0;0;0;Card", root.path() / "missing.txt", unreadable},
        {"t;44;1;0;0;0;Card", root.path(), unreadable},
    };
    for (const Case& c : cases) {
        ScriptedUi ui;
        // CheckReadyToImport returns true exactly when it showed no message, so the expected
        // result follows from whether the case expects any message.
        EXPECT_EQ(CheckReadyToImport(ui, *ParseLayout(c.layout), c.file), c.shown.empty())
            << c.layout;
        EXPECT_EQ(ui.shown(), c.shown) << c.layout;
    }
}

class LayoutFileTest : public ::testing::Test {
protected:
    // Builds a one-column layout with delimiter 44, function 1, and no skip, PIN digits or +PIN
    // flag. An empty name is allowed, and SaveLayout then asks for one.
    ImportLayout Layout(const std::string& name, const std::string& column) {
        return *ParseLayout(name + ";44;1;0;0;0;" + column);
    }
    // Reads the templates file back through the test root, by its file name alone.
    std::string Contents() { return root.Read(file.filename()); }

    test::TestRoot root;
    // Each test works on the templates path the test root gives; no file is there until a test
    // writes or saves one.
    std::filesystem::path file = root.Paths().ImportTemplates();
    ScriptedUi ui;
    const ScriptedUi::Shown overwrite{"Overwrite",
                                      "Existing layout by that name found. Overwrite?"};
};

TEST_F(LayoutFileTest, SavedLayoutsAreAppendedAndReadBack) {
    // The queued input answers the name prompt that SaveLayout shows because this layout has no
    // name.
    ui.QueueInput("Staff");
    EXPECT_TRUE(SaveLayout(ui, file, Layout("", "Last Name")));
    EXPECT_EQ(ui.shown(), Shown({{"Layout Name", "Enter name for this layout"}}));
    // SaveNamedLayout uses the layout's own name without asking; no line has that name yet, so the
    // layout is appended.
    EXPECT_TRUE(SaveNamedLayout(ui, file, Layout("Guests", "First Name")));
    // Lines are written with CR LF endings, in the order the layouts were saved.
    EXPECT_EQ(Contents(), "Staff;44;1;0;0;0;Last Name\r\nGuests;44;1;0;0;0;First Name\r\n");
    EXPECT_EQ(FindLayout(file, "Guests")->Columns, std::vector<std::string>{"First Name"});
    EXPECT_EQ(ReadLayouts(file).size(), 2u);
}

TEST_F(LayoutFileTest, ExistingNameIsReplacedOnlyAfterTheQuestion) {
    // The file is written with bare LF endings and holds a line that is not a layout. Saving
    // rewrites every line with CR LF and keeps the foreign line in its place.
    root.Write(file.filename(), "Staff;44;1;0;0;0;Last Name\nnot a layout\n");
    ui.QueueAnswer(Answer::Yes);
    // Answering Yes to the overwrite question replaces the Staff line where it stands instead of
    // appending a new one.
    EXPECT_TRUE(SaveNamedLayout(ui, file, Layout("Staff", "PIN")));
    EXPECT_EQ(Contents(), "Staff;44;1;0;0;0;PIN\r\nnot a layout\r\n");

    ui.QueueAnswer(Answer::No);
    // Answering No leads to a new-name prompt; the name containing ";" is refused and the prompt
    // repeats, so "Night" is appended as a new line.
    ui.QueueInput("Staff;2");  // a ";" would break the line: asked again
    ui.QueueInput("Night");
    EXPECT_TRUE(SaveNamedLayout(ui, file, Layout("Staff", "Card")));
    EXPECT_EQ(Contents(), "Staff;44;1;0;0;0;PIN\r\nnot a layout\r\nNight;44;1;0;0;0;Card\r\n");

    ui.QueueAnswer(Answer::No);
    // A prompt that returns no input ends the save, and SaveNamedLayout returns false.
    ui.QueueInput(std::nullopt);
    EXPECT_FALSE(SaveNamedLayout(ui, file, Layout("Staff", "ID")));
    const ScriptedUi::Shown newName{"Layout Name", "Enter new name for this layout"};
    // The first save asked once; the second asked, then prompted twice; the third asked, then
    // prompted once.
    EXPECT_EQ(ui.shown(), Shown({overwrite, overwrite, newName, newName, overwrite, newName}));
    // Every queued answer was consumed, so no overwrite question was skipped.
    EXPECT_TRUE(ui.AllAnswersUsed());
}

TEST_F(LayoutFileTest, LayoutWithoutColumnsIsNotSaved) {
    ImportLayout empty;
    // A default ImportLayout has no columns; SaveLayout refuses it before asking for a name and
    // before creating the file.
    EXPECT_FALSE(SaveLayout(ui, file, empty));
    EXPECT_EQ(ui.shown(), Shown({{"Invalid Setting Found",
                                  "You must select at least one field to import by moving field "
                                  "names from the list on the left to the list on the right"}}));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(LayoutFileTest, DeleteAsksFirst) {
    root.Write(file.filename(), "Staff;44;1;0;0;0;PIN\nNight;44;1;0;0;0;Card\n");
    ui.QueueAnswer(Answer::No);
    // Answering No keeps the layout, and DeleteLayout returns false.
    EXPECT_FALSE(DeleteLayout(ui, file, "Staff"));
    ui.QueueAnswer(Answer::Yes);
    EXPECT_TRUE(DeleteLayout(ui, file, "Staff"));
    // A name that is not in the file returns false without asking, which is why only two
    // confirmations were shown.
    EXPECT_FALSE(DeleteLayout(ui, file, "Unknown"));
    // The remaining lines are rewritten with CR LF endings.
    EXPECT_EQ(Contents(), "Night;44;1;0;0;0;Card\r\n");
    const ScriptedUi::Shown sure{"Delete Layout", "Are you sure you want to delete this layout?"};
    EXPECT_EQ(ui.shown(), Shown({sure, sure}));
}

}  // namespace
}  // namespace tessera
