#include "app/Installation.h"

#include "app/AccountStore.h"
#include "base/LanguageLoader.h"
#include "base/Settings.h"
#include "desk/ProxConfigFile.h"
#include "platform/Files.h"
#include "store/Schema.h"

namespace tessera {

void EnsureInstallationFolders(const RootPaths& paths) {
    for (const auto& folder : {paths.Root(), paths.Export(), paths.Facilities(), paths.Language(),
                               paths.LogFiles(), paths.Reports()}) {
        EnsureFolder(folder);
    }
}

std::vector<std::string> Install(const clsFacility& facility) {
    const RootPaths& paths = facility.Paths();
    std::vector<std::string> created;
    const auto note = [&](const std::filesystem::path& path, bool made) {
        if (made) created.push_back(path.string());
    };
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
    if (!std::filesystem::exists(paths.MasterFacilityFile())) {
        if (!CreateMasterFacilityFile(paths.MasterFacilityFile(), facility.GetClock())) {
            throw std::runtime_error("cannot create " + paths.MasterFacilityFile().string());
        }
        note(paths.MasterFacilityFile(), true);
    }
    note(paths.AccountStore(),
         AccountStore::Create(paths.AccountStore(), facility.DefaultOperatorPassword));
    return created;
}

}  // namespace tessera
