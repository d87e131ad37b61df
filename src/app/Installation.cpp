/*
 * Lays down an installation's root: the working folders, then each program file that is missing,
 * then, for a full install, the master facility file. Each file is created only when absent, and
 * the paths created are gathered into a list for the caller. SetUpNewRoot is the first-run path of
 * the desktop program: it asks before installing and leaves the master facility file to the
 * sign-in, which creates it and reports firstRun.
 */
#include "app/Installation.h"

#include "app/Login.h"
#include "base/LanguageLoader.h"
#include "base/Settings.h"
#include "base/Texts.h"
#include "desk/ProxConfigFile.h"
#include "platform/Files.h"
#include "store/AccountStore.h"
#include "store/Schema.h"

namespace tessera {

// The root comes first in the list, so it exists before the five folders inside it are made.
void EnsureInstallationFolders(const RootPaths& paths) {
    for (const auto& folder : {paths.Root(), paths.Export(), paths.Facilities(), paths.Language(),
                               paths.LogFiles(), paths.Reports()}) {
        EnsureFolder(folder);
    }
}

std::vector<std::string> InstallProgramFiles(const clsFacility& facility,
                                             const std::filesystem::path& shipped) {
    const RootPaths& paths = facility.Paths();
    std::vector<std::string> created;
    // Records a path only when its step reports that it made something, so the returned list names
    // just what this call created.
    const auto note = [&](const std::filesystem::path& path, bool made) {
        if (made) created.push_back(path.string());
    };
    // Folders first, because the settings, language and account files below are written into them.
    EnsureInstallationFolders(paths);
    if (!std::filesystem::exists(paths.SettingsFile())) {
        CreateDefaultSettingsFile(paths);
        note(paths.SettingsFile(), true);
    }
    if (!std::filesystem::exists(paths.LanguageFile("en"))) {
        InstallShippedLanguage(paths);
        note(paths.LanguageFile("en"), true);
    }
    if (const auto hwg = paths.Root() / "Default.hwg"; !std::filesystem::exists(hwg)) {
        WriteNewFile(hwg, ShippedProxConfigText());
        note(hwg, true);
    }
    // AccountStore::Create's result decides whether the store is listed; it gets the facility's
    // default operator password for the installed manager.
    note(paths.AccountStore(),
         AccountStore::Create(paths.AccountStore(), facility.DefaultOperatorPassword));
    // The start-up window's "Open the Demo facility" restores this copy.
    const auto demo = shipped / paths.DemoFacilityBackup().filename();
    // Both conditions are needed: without a shipped backup there is nothing to copy, and an
    // existing copy is kept.
    if (std::filesystem::exists(demo) && !std::filesystem::exists(paths.DemoFacilityBackup())) {
        WriteNewFile(paths.DemoFacilityBackup(), ReadWholeFile(demo));
        note(paths.DemoFacilityBackup(), true);
    }
    return created;
}

std::vector<std::string> Install(const clsFacility& facility,
                                 const std::filesystem::path& shipped) {
    const RootPaths& paths = facility.Paths();
    std::vector<std::string> created = InstallProgramFiles(facility, shipped);
    // Created after the program files, so a failure here still leaves the folders, settings and
    // account store in place.
    if (!std::filesystem::exists(paths.MasterFacilityFile())) {
        if (!CreateMasterFacilityFile(paths.MasterFacilityFile(), facility.GetClock())) {
            throw std::runtime_error("cannot create " + paths.MasterFacilityFile().string());
        }
        created.push_back(paths.MasterFacilityFile().string());
    }
    return created;
}

RootReadiness SetUpNewRoot(const clsFacility& facility, Ui& ui) {
    const RootPaths& paths = facility.Paths();
    // Only a root with both files missing counts as new. If the master facility file exists but
    // the account store does not, no setup is offered and AccountStorePresent reports
    // CannotContinue.
    const bool newRoot = !std::filesystem::exists(paths.AccountStore()) &&
                         !std::filesystem::exists(paths.MasterFacilityFile());
    if (!newRoot) {
        return AccountStorePresent(facility, ui) ? RootReadiness::Ready
                                                 : RootReadiness::CannotContinue;
    }
    const std::string question =
        Text(0,
             "Corvane Tessera is not set up for this account yet. Set it up in this folder now?") +
        "\n\n" + paths.Root().string() + "\n\n" +
        Text(0, "You then sign in as the installed manager and choose your own password.");
    if (ui.MsgBox(question, Buttons::YesNo, Icon::Question, Text(0, "First Run")) != Answer::Yes) {
        return RootReadiness::CannotContinue;
    }
    try {
        // Uses the default shipped folder and discards the list of created files. The master
        // facility file is not made here; SignInOperator creates it later.
        InstallProgramFiles(facility);
    } catch (const std::exception& error) {
        ui.Message(Text(0, "Corvane Tessera could not be set up in ") + paths.Root().string() +
                       ": " + error.what(),
                   Text(0, "Required File Missing"), Icon::Critical);
        return RootReadiness::CannotContinue;
    }
    return RootReadiness::NewlySetUp;
}

}  // namespace tessera
