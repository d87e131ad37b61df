// tessera demo: installs when needed, builds the demo facility, programs it with the lock
// simulator, collects what it reports, writes every report and stores the facility.

#include <unistd.h>

#include <cstdlib>

#include "app/FacilitySession.h"
#include "app/Installation.h"
#include "app/MonitorProcess.h"
#include "app/Startup.h"
#include "audit/AuditCollection.h"
#include "audit/MonitorFileNames.h"
#include "base/Settings.h"
#include "catalog/DeviceTypes.h"
#include "cli/Commands.h"
#include "cli/DemoOnLineDevices.h"
#include "cli/Session.h"
#include "demo/DemoSite.h"
#include "import/ImportErrorFile.h"
#include "import/UserImport.h"
#include "model/MonitorDoors.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/ProcessRunner.h"
#include "platform/SiblingProgram.h"
#include "programming/ChosenDoorsRun.h"
#include "report/ReportCatalogue.h"
#include "report/ShowReport.h"
#include "store/AccountStore.h"
#include "store/DoorStore.h"
#include "store/FacilityRow.h"

namespace tessera::cli {
namespace {

constexpr const char* kDemoPassword = "Demo2026";

std::string SetUpInstallation(clsFacility& facility, Ui& ui) {
    Install(facility);
    AccountStore store(facility.Paths().AccountStore());
    std::string password = "(the manager's own: it was changed before)";
    if (store.Authenticate(kInstalledManager, facility.DefaultOperatorPassword)) {
        store.SetPassword(kInstalledManager, kDemoPassword);
        password = kDemoPassword;
    } else if (store.Authenticate(kInstalledManager, kDemoPassword)) {
        password = kDemoPassword;
    }
    ChangeSetting(facility, ui, "TransferTool", SiblingProgram("tessera-sim", "sim").string());
    ChangeSetting(facility, ui, "usewarnings", "False");
    // The desk devices are simulated too: a card reader that always holds a card, and the
    // programmer's drive, which the simulator takes away and brings back with an iButton.
    ChangeSetting(facility, ui, "DeskCardReader", "simulated");
    const auto programmer = facility.Paths().Root() / "QUIP";
    EnsureFolder(programmer);
    ChangeSetting(facility, ui, "ProgrammerPath", programmer.string());
    return password;
}

// The sample user file shipped with the program; one record (a PIN with a leading zero) is
// refused, so the import's error file can be seen.
constexpr const char* kDemoUsers =
    "First Name,Last Name,Group,PIN\n"
    "Imogen,Import,Visitors,83125\n"
    "Ivan,Imported,Visitors,83127\n"
    "Isla,Intake,Operations,83130\n"
    "Igor,Inbound,Operations,13579\n"
    "Iris,Incoming,Visitors,0812\n"
    "Indy,Inserted,Engineering,97531\n";
constexpr const char* kDemoLayout = "Demo Users;44;1;1;0;0;First Name;Last Name;Group;PIN";

struct ImportedUsers {
    ImportOutcome outcome;
    std::filesystem::path errorFile;
};

ImportedUsers ImportDemoUsers(clsFacility& facility, clsDBConnection& connection, Ui& ui) {
    const auto file = facility.Paths().Export() / "DemoUsers.txt";
    WriteFileAtomic(file, kDemoUsers);
    ImportedUsers imported;
    imported.errorFile = ImportErrorFileName(facility.Paths().Root(), facility.GetClock().Now());
    imported.outcome = ImportUsers(ui, connection, kDemoLayout, file, imported.errorFile);
    return imported;
}

std::vector<std::filesystem::path> WriteReports(clsFacility& facility, clsDBConnection& connection,
                                                Ui& ui) {
    std::vector<std::filesystem::path> pages;
    for (const auto& report : ReportCatalogue()) {
        if (auto page = Showreport(facility, connection, ui, report.Number)) pages.push_back(*page);
    }
    return pages;
}

// The monitor polls the on-line doors once, as it does every second while monitoring runs;
// what it collects is stored with the locks' audits.
void MonitorOnce(const clsFacility& facility, clsDBConnection& connection, Ui& ui) {
    const auto doors = MonitorDoorList(connection, ui);
    if (!doors) return;
    WriteFileAtomic(MonitorFilesOf(facility).doors, *doors);
    auto arguments = MonitorArguments(facility);
    arguments.push_back("--once");
    RunAndWait(MonitorProgram(), arguments, facility.ExportPath());
}

void RunDemo(CliContext& context) {
    context.yes = true;  // the demo decides its own questions
    TerminalUi ui = context.MakeUi();
    SystemClock clock;
    const RootPaths paths = context.Paths();
    auto facility = StartUpForCommand(context, clock, ui);
    if (!facility) return;
    const std::string password = SetUpInstallation(*facility, ui);
    FacilitySession session(*facility, ui);
    AnswerOpenQuestionsAhead(session.Files(), context);
    clsDBConnection& connection = session.Connection();
    // The on-line doors' reader and terminal answer on this computer while the demo runs.
    DemoOnLineDevices onLineDevices(*facility);
    const DemoSite site = BuildDemoSite(session, ui, onLineDevices.Addresses());

    ChosenDoorRoutes routes;
    for (const std::int32_t door : site.doorNumbers) {
        DeviceRecord record;
        if (DoorStore(connection).GetDevice(door, record) != kSuccess ||
            record.DevType == kMechanical)
            continue;
        (ProgrammedOnLine(record.DevType) ? routes.onLine : routes.offline).push_back(door);
    }
    const ChosenDoorsResult run = GenerateChosenDoors(connection, ui, routes);
    const std::vector<std::int32_t>& programmedOnLine = run.programmedOnLine;
    const GenerationResult& generated = run.files;
    MonitorOnce(*facility, connection, ui);
    // The simulator stands in for the transfer tool and the locks; asked for audit trails, it
    // leaves them in the export folder as the locks' would come back.
    facility->WriteLogEntry("demo: lock simulator programs the doors and leaves audit trails");
    // The site's hand reader controller reports too: the facility collects its files.
    facility->UsePalmgate = true;
    SaveFacilitySettings(*facility, connection, ui);
    RunAndWait(facility->TransferTool, {"lock", "--audits", "12", "--palmgate", kDemoHandReaderId},
               generated.folder);
    const CollectionResult collected = CollectAudits(connection, ui);
    std::int64_t audits = 0;
    for (const auto& file : collected.files) audits += file.stored;
    const ImportedUsers imported = ImportDemoUsers(*facility, connection, ui);
    const auto pages = WriteReports(*facility, connection, ui);
    session.Close(false);
    // With a desktop to show it on, the first report opens in the browser.
    if (!pages.empty() && (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))) {
        ui.SetOpenDocuments(true);
        ui.ShowDocument(pages.front());
    }

    context.Out() << "\nDemo facility \"" << kDemoFacilityName << "\" in " << paths.Root().string()
                  << "\n"
                  << "  " << site.people << " people, " << site.credentials << " credentials, "
                  << site.stockCards << " stock cards, " << site.doors << " doors, " << site.rights
                  << " access rights\n"
                  << "  program files: " << generated.filesWritten.size() << " in "
                  << generated.folder.string() << "\n"
                  << "  doors programmed on line: " << programmedOnLine.size()
                  << " (hand reader at " << onLineDevices.Addresses().handReader << ", terminal at "
                  << onLineDevices.Addresses().terminal << ")\n"
                  << "  audits collected from the locks and resolved to names: " << audits << "\n"
                  << "  reports: " << pages.size() << " in " << paths.Reports().string() << "\n";
    for (const auto& page : pages) context.Out() << "    " << page.string() << "\n";
    context.Out() << "  imported " << imported.outcome.Imported
                  << " people from the sample user file; ";
    if (imported.outcome.Problems > 0 && std::filesystem::exists(imported.errorFile)) {
        context.Out() << imported.outcome.Problems << " record(s) refused, see "
                      << imported.errorFile.string() << "\n";
    } else {
        context.Out() << "no record refused\n";
    }
    context.Out() << "  stored facility: " << facility->EncryptedFaciltyNameAndPath().string()
                  << "\n"
                  << "  demo backup: "
                  << (paths.Root() / (std::string(kDemoFacilityName) + ".lld")).string() << "\n"
                  << "Sign in as manager, password " << password << ", e.g.\n"
                  << "  TESSERA_PASSWORD=" << password << " tessera --root "
                  << paths.Root().string() << " --operator manager facility info\n";
}

}  // namespace

void AddDemoCommand(CLI::App& app, CliContext& context) {
    app.add_subcommand("demo", "Build, program and report the demo facility \"Davi Darada\"")
        ->callback([&context] { RunDemo(context); });
}

}  // namespace tessera::cli
