/*
 * Drives the text-file import window through its widgets. Browsing takes a file name queued on
 * ScriptedUi, and columns are added from a list of labels. The preview, saved layouts, delimiter
 * checks and import are then checked against tblUser rows and the messages shown. WindowFixture
 * supplies window, Find and Click, and the constructor gives each test a fresh frmImport with PINs
 * on. The import works away from the window's thread, so WhenProgressIsMade polls for the progress
 * dialog to act on it. ProgressWatchingUi notes whether that dialog was visible each time a
 * message box is raised.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "GuiFixture.h"
#include "catalog/FunctionTypes.h"
#include "gui/FunctionList.h"
#include "gui/QtText.h"
#include "gui/frmImport.h"
#include "platform/Files.h"

namespace tessera {
namespace {

using gui::frmImport;
using gui::Q;
using Rows = std::vector<QStringList>;

class frmImportTest : public test::WindowFixture<frmImport> {
protected:
    frmImportTest() {
        OpenFacility();
        facility.UsePin = true;
        // Tests that need a second window replace this one, and Find and Click follow the
        // replacement.
        window = std::make_unique<frmImport>(facility, connection, ui);
        window->show();
    }

    // Browses to a file of the given contents.
    void Open(const std::string& contents) {
        WriteNewFile(sample, contents);
        // ScriptedUi answers the file dialog with this path, so no real dialog opens.
        ui.QueueInput(sample.string());
        Click("cmdBrowse");
    }
    void AddColumns(const QStringList& labels) {
        auto* offered = Find<QListWidget>("lstColumnLabels");
        for (const QString& label : labels) {
            // An unknown label gives a null item, and cmdAdd then has nothing to add.
            offered->setCurrentItem(offered->findItems(label, Qt::MatchExactly).value(0));
            Click("cmdAdd");
        }
    }
    QStringList MyColumns() {
        QStringList labels;
        auto* chosen = Find<QListWidget>("lstMyColumns");
        for (int row = 0; row < chosen->count(); ++row) labels << chosen->item(row)->text();
        return labels;
    }
    void Type(const char* field, const QString& text) {
        auto* edit = Find<QLineEdit>(field);
        edit->setFocus();
        // Select-all makes the typed text replace the old value. Return is what the tests rely on
        // for the window to apply it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    void Choose(const char* combo, const QString& text) {
        auto* box = Find<QComboBox>(combo);
        box->setCurrentIndex(box->findText(text));
        // setCurrentIndex alone does not emit activated, which Qt sends only for user picks, so it
        // is emitted here as a user's choice would be.
        emit box->activated(box->currentIndex());
    }
    Rows Preview() {
        auto* table = Find<QTableWidget>("tblImportPreview");
        Rows rows;
        for (int row = 0; row < table->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columnCount(); ++column)
                cells << (table->item(row, column) ? table->item(row, column)->text() : "");
            rows.push_back(cells);
        }
        return rows;
    }
    std::vector<std::string> People() {
        SQLite::Statement query(connection.Database(),
                                "SELECT FirstName || ' ' || LastName FROM tblUser "
                                "ORDER BY UserNumber");
        std::vector<std::string> people;
        while (query.executeStep()) people.push_back(query.getColumn(0).getString());
        return people;
    }

    // The file dialog also appears in ui.shown(), so tests listing every message include this
    // entry.
    const ScriptedUi::Shown browsed{"Select File to Import",
                                    "Text files (*.txt)|*.txt|All Files (*.*)|*.*"};
    std::filesystem::path sample = root.Paths().Root() / "sample.txt";
};

TEST_F(frmImportTest, PreviewSplitsRecordsAsTheImportReadsThem) {
    // With one line skipped, the header is dropped. John's extra field widens the table to four
    // columns, leaving Jane's fourth cell blank.
    Open("First,Last,PIN\r\nJane,Doe,4321\r\nJohn,Smith,5678,extra\r\n");
    AddColumns({"First Name", "Last Name", "PIN"});
    Type("txtLinesToSkip", "1");
    EXPECT_EQ(Preview(), (Rows{{"Jane", "Doe", "4321", ""}, {"John", "Smith", "5678", "extra"}}));

    // Without a line break the chosen columns end each record, and no line is skipped.
    Open("Jane,Doe,John,Smith,Ann,Lee");
    // Removing row 2 (PIN) leaves two columns. Six fields with no line break then split into three
    // records of two.
    Find<QListWidget>("lstMyColumns")->setCurrentRow(2);
    Click("cmdRemove");
    EXPECT_EQ(Preview(), (Rows{{"Jane", "Doe"}, {"John", "Smith"}, {"Ann", "Lee"}}));
    Click("cmdImport");
    EXPECT_EQ(People(), (std::vector<std::string>{"Jane Doe", "John Smith", "Ann Lee"}));
}

TEST_F(frmImportTest, SavedLayoutReloadsAsItWasSaved) {
    AddColumns({"Last Name", "*Ignore*", "First Name", "*Ignore*", "PIN"});
    Find<QListWidget>("lstMyColumns")->setCurrentRow(0);
    // Moving row 0 down swaps Last Name with the first *Ignore*, giving the order expected after
    // the reload.
    Click("cmdDown");
    Choose("cboDelimiter", "ASCII Value");
    Type("txtAscii", "124");
    Type("txtLinesToSkip", "2");
    auto* functions = Find<QListWidget>("lstFunction");
    functions->setCurrentItem(
        functions->findItems(Q(clsFunctionTypes().GetLocalName(kFnToggle)), Qt::MatchExactly)
            .value(0));
    Choose("cboPinDigits", "4");
    Find<QCheckBox>("chkPlusPin")->setChecked(true);
    // The layout name is answered from the queue. AllAnswersUsed shows the prompt really asked for
    // it.
    ui.QueueInput("Badges");
    Click("cmdSaveLayout");
    EXPECT_TRUE(ui.AllAnswersUsed());

    // A brand-new window must rebuild every setting from the saved layout, not from widget state.
    window = std::make_unique<frmImport>(facility, connection, ui);
    Choose("cboLayouts", "Badges");
    EXPECT_EQ(MyColumns(), (QStringList{"*Ignore*", "Last Name", "First Name", "*Ignore*", "PIN"}));
    EXPECT_EQ(Find<QComboBox>("cboDelimiter")->currentText(), "Pipe");
    EXPECT_EQ(Find<QLineEdit>("txtAscii")->text(), "124");
    EXPECT_EQ(Find<QLineEdit>("txtLinesToSkip")->text(), "2");
    EXPECT_EQ(gui::SelectedFunction(*Find<QListWidget>("lstFunction")), kFnToggle);
    // The label is checked as text. The count follows from the four PIN digits chosen before
    // saving.
    EXPECT_EQ(Find<QLabel>("lblPinsPossible")->text(), "(625 PINs possible)");
    EXPECT_TRUE(Find<QCheckBox>("chkPlusPin")->isChecked());
}

TEST_F(frmImportTest, IllegalAsciiDelimiterIsRefused) {
    Choose("cboDelimiter", "ASCII Value");
    // 65 is an alphanumeric character in ASCII, so it is refused with the message below.
    Type("txtAscii", "65");
    EXPECT_EQ(ui.shown(),
              (std::vector<ScriptedUi::Shown>{
                  {"Invalid Input",
                   "ASCII delimiter must be a numeric value between 0 and 255.  The Character "
                   "this ASCII value represents cannot be alphanumeric or the apostrophe"}}));
}

TEST_F(frmImportTest, ImportStoresThePeopleAndShowsTheClosingMessage) {
    Open("First,Last,PIN\nJane,Doe,4321\nJohn,Smith,5678\n");
    AddColumns({"First Name", "Last Name", "PIN"});
    Type("txtLinesToSkip", "1");
    Click("cmdImport");
    EXPECT_EQ(People(), (std::vector<std::string>{"Jane Doe", "John Smith"}));
    EXPECT_EQ(ui.shown(), (std::vector<ScriptedUi::Shown>{
                              browsed, {"Imported Text File", "File Import Complete"}}));
    // No error document is opened when every record is imported.
    EXPECT_TRUE(ui.documents().empty());
}

TEST_F(frmImportTest, RecordsWithProblemsOpenTheErrorFile) {
    Open("Jane,Doe\nBad\n");
    AddColumns({"First Name", "Last Name"});
    Click("cmdImport");
    EXPECT_EQ(People(), (std::vector<std::string>{"Jane Doe"}));
    ASSERT_EQ(ui.documents().size(), 1u);
    // Bad has one field for two columns. Its error-file line repeats the record and then the
    // reason.
    EXPECT_EQ(ReadWholeFile(ui.documents()[0]), "Bad,Bad Input Record\r\n");
}

// Notes whether the import's progress box is on show when a message comes.
class ProgressWatchingUi : public ScriptedUi {
public:
    Answer MsgBox(const std::string& text, Buttons buttons, Icon icon,
                  const std::string& title) override {
        // window may still be unset when a message comes before the test assigns it.
        const auto* progress = window ? window->findChild<QProgressDialog*>("dlgProgress") : nullptr;
        progressShown.push_back(progress && progress->isVisible());
        return ScriptedUi::MsgBox(text, buttons, icon, title);
    }
    QWidget* window = nullptr;
    std::vector<bool> progressShown;
};

// The import runs off the window's thread: acts on its progress box once the box is made.
void WhenProgressIsMade(QWidget& window, std::function<void(QProgressDialog&)> act) {
    // Parented to the window so the timer is destroyed with it if the dialog never appears.
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, [poll, &window, act] {
        if (auto* progress = window.findChild<QProgressDialog*>("dlgProgress")) {
            // Stopped and queued for deletion before act runs, so a slow act cannot let the timer
            // fire again.
            poll->deleteLater();
            poll->stop();
            act(*progress);
        }
    });
    // A 1 ms interval catches the dialog soon after it is made, before a long import ends.
    poll->start(1);
}

std::string ManyPeople(int count) {
    std::string lines;
    for (int person = 1; person <= count; ++person)
        lines += "First" + std::to_string(person) + ",Last" + std::to_string(person) + "\n";
    return lines;
}

TEST_F(frmImportTest, TheClosingMessageIsNotLeftUnderTheProgressBox) {
    // A separate window over ProgressWatchingUi replaces the fixture's one, so its message boxes
    // can be observed.
    ProgressWatchingUi watching;
    frmImport importing(facility, connection, watching);
    watching.window = &importing;
    importing.show();
    WriteNewFile(sample, ManyPeople(2000));
    watching.QueueInput(sample.string());
    QTest::mouseClick(importing.findChild<QPushButton*>("cmdBrowse"), Qt::LeftButton);
    auto* offered = importing.findChild<QListWidget*>("lstColumnLabels");
    for (const QString label : {"First Name", "Last Name"}) {
        offered->setCurrentItem(offered->findItems(label, Qt::MatchExactly).value(0));
        QTest::mouseClick(importing.findChild<QPushButton*>("cmdAdd"), Qt::LeftButton);
    }
    // A long import's box is on show by the time it ends.
    WhenProgressIsMade(importing, [](QProgressDialog& progress) { progress.show(); });
    QTest::mouseClick(importing.findChild<QPushButton*>("cmdImport"), Qt::LeftButton);
    EXPECT_EQ(watching.texts().back(), "File Import Complete");
    // Exactly one message box was raised, the closing one, and the progress dialog was not showing
    // at that moment.
    EXPECT_EQ(watching.progressShown, std::vector<bool>{false});
}

TEST_F(frmImportTest, CancelOfTheProgressStopsTheImport) {
    // Long enough that the cancel comes before the end even on a busy machine.
    Open(ManyPeople(20000));
    AddColumns({"First Name", "Last Name"});
    // Cancelling as soon as the dialog exists stops the import early.
    WhenProgressIsMade(*window, [](QProgressDialog& progress) { progress.cancel(); });
    Click("cmdImport");
    const std::size_t imported = People().size();
    EXPECT_LT(imported, 20000u);
    // The message reports exactly the number of people that reached tblUser.
    EXPECT_EQ(ui.shown().back(),
              (ScriptedUi::Shown{"Import Canceled", "Before cancellation " +
                                                        std::to_string(imported) +
                                                        " records were imported."}));
}

}  // namespace
}  // namespace tessera
