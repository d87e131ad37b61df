// tessera demo: installs when needed, builds the demo facility, programs it with the lock
// simulator, collects what it reports, writes every report and stores the facility.

#include <unistd.h>

#include <iostream>

#include "app/AccountStore.h"
#include "app/Installation.h"
#include "app/Settings.h"
#include "app/Startup.h"
#include "catalog/DeviceTypes.h"
#include "cli/Commands.h"
#include "demo/DemoSite.h"
#include "platform/Clock.h"
#include "programming/GenerationRun.h"
#include "programming/TransferTool.h"
#include "report/ReportCatalogue.h"
#include "report/ShowReport.h"

namespace tessera::cli {
namespace {

constexpr const char* kDemoPassword = "Demo2026";

// The simulator is built beside this program.
std::filesystem::path SimulatorPath() {
    const auto self = std::filesystem::read_symlink("/proc/self/exe");
    return self.parent_path().parent_path() / "sim" / "tessera-sim";
}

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
    ChangeSetting(facility, ui, "TransferTool", SimulatorPath().string());
    ChangeSetting(facility, ui, "usewarnings", "False");
    return password;
}

std::vector<std::filesystem::path> WriteReports(clsFacility& facility, clsDBConnection& connection,
                                                Ui& ui) {
    std::vector<std::filesystem::path> pages;
    for (const auto& report : ReportCatalogue()) {
        if (auto page = Showreport(facility, connection, ui, report.Number)) pages.push_back(*page);
    }
    return pages;
}

void RunDemo(CliContext& context) {
    context.yes = true;  // the demo decides its own questions
    TerminalUi ui = context.MakeUi();
    SystemClock clock;
    const RootPaths paths = context.Paths();
    auto facility = StartUp(paths, clock, ui);
    if (!facility) {
        context.exitCode = kExitFailed;
        return;
    }
    const std::string password = SetUpInstallation(*facility, ui);
    clsDBConnection connection(*facility);
    FacilityFiles files(*facility, connection, ui);
    const DemoSite site = BuildDemoSite(files, connection, ui);

    std::vector<std::int32_t> doors;
    for (const std::int32_t door : site.doorNumbers) {
        DeviceRecord record;
        if (connection.GetDevice(door, record) == kSuccess && record.DevType != kMechanical)
            doors.push_back(door);
    }
    const GenerationResult generated = ExportTouredDoorFiles(connection, ui, doors);
    StartFerry(*facility, ui, {generated.folder, std::nullopt, "m", false});
    const auto pages = WriteReports(*facility, connection, ui);
    files.CloseFacility(false);

    std::cout << "\nDemo facility \"" << kDemoFacilityName << "\" in " << paths.Root().string()
              << "\n"
              << "  " << site.people << " people, " << site.credentials << " credentials, "
              << site.stockCards << " stock cards, " << site.doors << " doors, " << site.rights
              << " access rights\n"
              << "  program files: " << generated.filesWritten.size() << " in "
              << generated.folder.string() << "\n"
              << "  reports: " << pages.size() << " in " << paths.Reports().string() << "\n";
    for (const auto& page : pages) std::cout << "    " << page.string() << "\n";
    std::cout << "  stored facility: " << facility->EncryptedFaciltyNameAndPath().string() << "\n"
              << "  demo backup: "
              << (paths.Root() / (std::string(kDemoFacilityName) + ".lld")).string() << "\n"
              << "Sign in as manager, password " << password << ", e.g.\n"
              << "  TESSERA_PASSWORD=" << password << " tessera --root " << paths.Root().string()
              << " --operator manager facility info\n";
}

void AddDemoCommand(CLI::App& app, CliContext& context) {
    app.add_subcommand("demo", "Build, program and report the demo facility \"Davi Darada\"")
        ->callback([&context] { RunDemo(context); });
}

const bool registered = CommandGroups::Register(5, AddDemoCommand);

}  // namespace
}  // namespace tessera::cli
