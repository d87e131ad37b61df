/*
 * Fixes the layout of an installation as paths computed from one root: folders, single files, and
 * paths formed from a facility name or language code. Nothing here touches the disk, so any
 * returned path may name something that does not exist.
 */
#pragma once
// The root folder of an installation and every fixed path below it.

#include <filesystem>
#include <optional>
#include <string>

namespace tessera {

// The root: the --root option, else CORVANE_TESSERA_ROOT, else ~/CorvaneTessera.
std::filesystem::path ResolveRoot(const std::optional<std::filesystem::path>& fromCommandLine);

// Keeps the root as given; the constructor does not make it absolute, so a relative root yields
// paths relative to the working folder.
class RootPaths {
public:
    explicit RootPaths(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }

    std::filesystem::path Export() const { return root_ / "Export"; }
    std::filesystem::path Facilities() const { return root_ / "Facilities"; }
    std::filesystem::path Language() const { return root_ / "Language"; }
    std::filesystem::path LogFiles() const { return root_ / "LogFiles"; }
    std::filesystem::path OldAudits() const { return root_ / "OldAudits"; }
    std::filesystem::path Reports() const { return root_ / "Reports"; }
    std::filesystem::path TempBackup() const { return root_ / "Tempbackup"; }

    // Each of these files sits directly in the root; a root of "/srv/t" gives "/srv/t/Tesdat.ini".
    std::filesystem::path SettingsFile() const { return root_ / "Tesdat.ini"; }
    std::filesystem::path MasterFacilityFile() const { return root_ / "MastFac.mdf"; }
    std::filesystem::path AccountStore() const { return root_ / "system.mdw"; }
    std::filesystem::path ReaderConfigFile() const { return root_ / "Default.hwg"; }
    std::filesystem::path CompactWorkFile() const { return root_ / "tmpCompactDB.mdb"; }
    std::filesystem::path TransferTool() const { return root_ / "Ferry.exe"; }
    std::filesystem::path ImportTemplates() const { return root_ / "ImportTemplates.txt"; }
    std::filesystem::path DemoFacilityBackup() const { return root_ / "Davi Darada.lld"; }

    std::filesystem::path FacilityDatabase(const std::string& name) const;
    std::filesystem::path StoredFacility(const std::string& name) const;
    std::filesystem::path LanguageFile(const std::string& code) const;
    // Kept for the settings object; the program reads Tesmsg.<code>.
    std::filesystem::path LanguagePathPrefix(const std::string& code) const;
    // The name is joined unchanged, with any extension it carries.
    std::filesystem::path LogFile(const std::string& name) const { return LogFiles() / name; }

private:
    std::filesystem::path root_;
};

}  // namespace tessera
