// Opens each window of the desktop program on a small site and saves a picture of it into
// the folder given (build/screenshots), to be looked at as a person would.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/FacilitySession.h"
#include "app/Installation.h"
#include "base/Settings.h"
#include "base/Texts.h"
#include "catalog/CredentialTypes.h"
#include "catalog/DeviceTypes.h"
#include "catalog/HandReaderSpecs.h"
#include "catalog/TerminalSpec.h"
#include "demo/DemoSite.h"
#include "gui/ColumnPicker.h"
#include "gui/InfoPages.h"
#include "gui/QtText.h"
#include "gui/StartUpForm.h"
#include "gui/frmAccessRights.h"
#include "gui/frmAddCredential.h"
#include "gui/frmAddOperator.h"
#include "gui/frmAlmanac.h"
#include "gui/frmChooseFromList.h"
#include "gui/frmCredentialHistory.h"
#include "gui/frmCredentialValue.h"
#include "gui/frmDBSchema.h"
#include "gui/frmDisposeCredential.h"
#include "gui/frmDoor.h"
#include "gui/frmDoors.h"
#include "gui/frmExportProgram.h"
#include "gui/frmHandCredential.h"
#include "gui/frmHandReaderSetup.h"
#include "gui/frmImport.h"
#include "gui/frmLogin.h"
#include "gui/frmMain.h"
#include "gui/frmOperators.h"
#include "gui/frmPeople.h"
#include "gui/frmPersonInfo.h"
#include "gui/frmProgramSettings.h"
#include "gui/frmSavedReports.h"
#include "gui/frmSelectAuditEvents.h"
#include "gui/frmStockList.h"
#include "gui/frmTerminalSetup.h"
#include "model/Person.h"
#include "platform/Files.h"
#include "readers/HandReaderSetup.h"
#include "readers/ZelRecordsFromModel.h"
#include "report/ShowReport.h"
#include "store/Schema.h"
#include "testing/ScriptedUi.h"

using namespace tessera;
using namespace tessera::gui;

namespace {

// Output folder shared by main and Save; main sets it before the first picture.
QString folder;

// Shows the window and processes pending events, so layout and painting are done before grab
// copies it into a PNG named after the window. A failed write is only reported on stderr and the
// run goes on. The path is printed on stdout either way, and the window is hidden again so the
// next one is captured alone.
void Save(QWidget& window, const QString& name) {
    window.show();
    QApplication::processEvents();
    const QString file = folder + "/" + name + ".png";
    if (!window.grab().save(file)) std::cerr << "cannot write " << file.toStdString() << "\n";
    std::cout << file.toStdString() << "\n";
    window.hide();
}

}  // namespace

// Builds a throwaway installation with a demo site under the temp folder, then creates each window
// in turn on that data and saves it, every window sharing the same ScriptedUi.
int main(int argc, char** argv) {
    // The final 0 keeps any platform already set in the environment; otherwise windows render
    // offscreen, with no display needed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    // The first argument, when given, names the folder; otherwise a relative folder named
    // screenshots is used.
    folder = argc > 1 ? argv[1] : "screenshots";
    // mkpath creates any missing parent folders and also succeeds when the folder already exists.
    QDir().mkpath(folder);
    // The process id in the name keeps runs that happen at the same time from sharing a root.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tessera-screens-" + std::to_string(getpid()));
    SystemClock clock;
    clsFacility facility{RootPaths(root), clock};
    ScriptedUi ui;
    // Install, ReadSettings, the session and the demo site run in this order, so the windows below
    // open on populated data.
    Install(facility);
    ReadSettings(facility, ui);
    FacilitySession session(facility, ui);
    BuildDemoSite(session, ui, {"127.0.0.1", "127.0.0.2"});
    AccountStore store(facility.Paths().AccountStore());

    // The login callback always answers false; only the window's look matters here.
    frmLogin login(facility, ui, [](const std::string&) { return false; });
    Save(login, "frmLogin");
    StartUpForm startUp;
    Save(startUp, "StartUpForm");
    frmMain main(facility, session, SignedInOperator{"manager", 1}, ui);
    // Resized before saving, since the picture takes the window's size at that moment.
    main.resize(900, 600);
    Save(main, "frmMain");
    InfoPageWindow about(Q(Text(0, "About")), AboutPage(root));
    Save(about, "About");
    InfoPageWindow contact(Q(Text(0, "Troubleshooting Contact")),
                           ContactPage(facility.LogFileWithPath(), root));
    Save(contact, "TroubleshootingContact");
    frmChooseFromList select("Select Facility To Open", {"Davi Darada"}, "lstFacilities", "&Open");
    Save(select, "frmSelectFacility");
    frmOperators operators(store, ui, facility, "manager", nullptr);
    Save(operators, "frmOperators");
    // One picture per entry mode, each from a fresh dialog.
    for (const auto& [mode, name] :
         {std::pair{OperatorEntryMode::AddManager, "frmAddOperator-manager"},
          std::pair{OperatorEntryMode::AddOperator, "frmAddOperator-operator"},
          std::pair{OperatorEntryMode::ChangePassword, "frmAddOperator-password"}}) {
        frmAddOperator entry(store, ui, mode, facility.DefaultOperatorPassword, "manager");
        Save(entry, name);
    }
    frmSelectAuditEvents events(facility, session.Connection(), ui, false);
    Save(events, "frmSelectAuditEvents");
    frmProgramSettings settings(facility, &session.Connection(), ui);
    Save(settings, "frmProgramSettings");
    // Person 1 is used for the person info and credential history windows.
    frmPersonInfo person(session.Connection(), ui, 1);
    Save(person, "frmPersonInfo");
    frmCredentialHistory history(session.Connection(), 1, "Lovelace, Ada");
    Save(history, "frmCredentialHistory");
    frmStockList stock(session.Connection(), ui, kCredCard);
    Save(stock, "frmStockList");
    frmPeople people(facility, session.Connection(), ui);
    people.resize(800, 600);
    Save(people, "frmPeople");
    // The add-credential picture is the type chooser, listing the credential types the facility
    // offers.
    frmChooseFromList types("Select Credential Type", TypeRows(OfferedCredentialTypes(facility)),
                            "lstType");
    Save(types, "frmAddCredential");
    frmChooseFromList chooseStock("Credentials Available", {"0000000400000001", "0000000400000002"},
                                  "lstStock");
    Save(chooseStock, "frmChooseStock");
    clsPerson holder(session.Connection());
    // A blank credential of each type shows the value window's PIN layout and its card layout.
    for (const auto& [type, name] : {std::pair{kCredPIN, "frmCredentialValue-pin"},
                                     std::pair{kCredCard, "frmCredentialValue-card"}}) {
        clsCredential credential;
        credential.cType = type;
        frmCredentialValue details(session.Connection(), ui, holder, credential);
        Save(details, name);
    }
    // A hand credential filled with a sample PIN, value and other field, so the hand window has
    // something to show.
    clsCredential hand;
    hand.cType = kCredHand;
    hand.PlusPin = "4821";
    hand.Value = "FFFFFFFFFFFFFFFFFF";
    hand.Other = "0;0";
    frmHandCredential handDetails(session.Connection(), ui, holder, hand);
    Save(handDetails, "frmHandCredential");
    frmDisposeCredential dispose(DisposalTitle(),
                                 "Type: Card  Function: Normal  Value: 0000000400000001");
    Save(dispose, "frmDisposeCredential");
    frmDoors doors(facility, session.Connection(), ui);
    Save(doors, "frmDoors");
    // Doors 1 Lobby (QM lock), 4 BackDoor (deadbolt), 10 Vault (Tarnex), 11 Controller
    // (Palmgate QM), 12 Closet (mechanical); a new terminal and a new hand reader.
    for (const auto& [number, name] : {std::pair{1, "frmDoor-lock"}, std::pair{4, "frmDoor-deadbolt"},
                                       std::pair{10, "frmDoor-tarnex"},
                                       std::pair{11, "frmDoor-controller"},
                                       std::pair{12, "frmDoor-mechanical"}}) {
        // Each door is loaded into a fresh edit, which is then moved into its form.
        DoorEdit edit(session.Connection());
        LoadDoorEdit(session.Connection(), number, edit);
        frmDoor door(facility, session.Connection(), ui, std::move(edit));
        Save(door, name);
    }
    // New, unsaved doors of two types give the forms for a terminal and a hand reader.
    for (const auto& [type, name] : {std::pair{kVantor, "frmDoor-terminal"},
                                     std::pair{kPalmgateII, "frmDoor-reader"}}) {
        frmDoor door(facility, session.Connection(), ui, NewDoorEdit(session.Connection(), type));
        Save(door, name);
    }
    // The hand reader's setup is parsed into a setup block, given daylight dates and written back
    // before the setup window reads it.
    clsDSZEL handReader;
    handReader.SetConnectionType(0);
    handReader.SetTCPIPAddress("192.168.1.40");
    handReader.SetreaderAddress(1);
    auto setupBlock = *readers::SetupFromText(handReader.SetupString());
    readers::PutDaylightDates(setupBlock, {{3, 29, 2}, {10, 25, 3}});
    handReader.SetSetupString(readers::SetupText(setupBlock));
    frmHandReaderSetup readerSetup(session.Connection(), ui, handReader);
    Save(readerSetup, "frmHandReaderSetup");
    // Set up as a new Vantor door named Turnstile at reader address 1.
    DoorEdit terminalDoor = NewDoorEdit(session.Connection(), kVantor);
    terminalDoor.door.Name = "Turnstile";
    auto& terminal = dynamic_cast<clsDSVTR&>(terminalDoor.door.LockSpec());
    terminal.SetConnectionType(0);
    terminal.SetTCPIPAddress("192.168.1.41");
    terminal.SetreaderAddress(1);
    frmTerminalSetup terminalSetup(session.Connection(), ui, terminalDoor);
    Save(terminalSetup, "frmTerminalSetup");
    frmAccessRights rights(facility, session.Connection(), ui);
    rights.resize(1000, 700);
    auto* rightsDoors = rights.findChild<QTableView*>("tblDoors");
    // Makes the Lobby row current. When no row matches, match returns an empty list and value(0)
    // yields an invalid index.
    rightsDoors->setCurrentIndex(
        rightsDoors->model()->match(rightsDoors->model()->index(0, 0), Qt::DisplayRole, "Lobby")
            .value(0));
    Save(rights, "frmAccessRights");
    frmAlmanac almanac(facility, session.Connection(), ui);
    auto* almanacDoors = almanac.findChild<QComboBox*>("cboDoor");
    // The door whose entry starts with Lobby is chosen before the almanac pages are captured.
    almanacDoors->setCurrentIndex(almanacDoors->findText("Lobby", Qt::MatchStartsWith));
    // Each page is found by the object name "page" plus its suffix and made current, then the
    // whole window is saved once per page.
    for (const char* page : {"TimeZones", "Holidays", "AutoUnlocks", "DoorCalendar"}) {
        almanac.findChild<QTabWidget*>("tabAlmanac")
            ->setCurrentWidget(almanac.findChild<QWidget*>(QString("page") + page));
        Save(almanac, QString("frmAlmanac-") + page);
    }
    frmExportProgram exportProgram(facility, session.Connection(), ui);
    Save(exportProgram, "frmExportProgram");
    // A small import file with a header line and three rows; setting txtLinesToSkip to 1 below
    // skips the header.
    const auto importSample = root / "badges.txt";
    WriteNewFile(importSample,
                 "First,Last,Badge,Group\r\nAda,Lovelace,0000000400000101,Staff\r\n"
                 "Alan,Turing,0000000400000102,Staff\r\nGrace,Hopper,0000000400000103,Visitors\r\n");
    frmImport import(facility, session.Connection(), ui);
    import.OpenFile(importSample);
    import.findChild<ColumnPicker*>()->SetChosen({"First Name", "Last Name", "Card", "Group"});
    import.findChild<QLineEdit*>("txtLinesToSkip")->setText("1");
    import.resize(1000, 720);
    Save(import, "frmImport");
    // Reports 1 and 9 go through Showreport before the saved reports window opens on the reports
    // folder.
    for (const int report : {1, 9}) Showreport(facility, session.Connection(), ui, report);
    frmSavedReports saved(facility.Paths().Reports(), ui);
    Save(saved, "frmSavedReports");
    // The schema window gets a dump of the open database's schema.
    frmDBSchema schema(SchemaDump(session.Connection().Database()), ui);
    Save(schema, "frmDBSchema");
    // The session is closed before the temporary root is removed.
    session.Close(true);
    std::filesystem::remove_all(root);
    return 0;
}
