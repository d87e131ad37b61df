// Creating, renaming and deleting facilities.

#include <regex>

#include "app/FacilityFiles.h"
#include "app/FacilityRename.h"
#include "base/FieldValidator.h"
#include "base/Ini.h"
#include "base/ProgramLocks.h"
#include "base/Settings.h"
#include "base/Texts.h"
#include "platform/TextUtil.h"
#include "store/FacilityRow.h"
#include "store/Schema.h"

namespace tessera {
namespace {

constexpr std::size_t kMaxPathCharacters = 255;

std::string InvalidNameText() {
    return Text(0, "Facility Name must not contain special characters or reserved words.") +
           "\r\n" + Text(0, "The characters ()") + "\"" +
           Text(0, "/\\<>:|*?# and . are not allowed.") + "\r\n" +
           Text(0, "Filenames cannot contain leading digits.");
}

std::string TooLongText() {
    return Text(
        0,
        "Facility name specified is too long.  Added to the application path and facilities folder it exceeds 255 characters");
}

}  // namespace

// The file name check and the path length rule, with the caller's message for a bad name.
bool FacilityFiles::CheckNameForFile(const std::string& name, const std::string& invalidText,
                                     const std::string& invalidTitle) {
    std::string problem;
    if (!IsValidFileName(name, problem)) {
        ui_.Message(invalidText, invalidTitle, Icon::Critical);
        return false;
    }
    if (CharCount(StoredFile(name).string()) >= kMaxPathCharacters) {
        ui_.Message(TooLongText(), Text(0, "File Name Invalid"), Icon::Critical);
        return false;
    }
    return true;
}

std::optional<std::string> FacilityFiles::AskNewFacilityName() {
    for (;;) {
        const auto answer = ui_.InputBox(Text(0, "Enter a name for the new facility"),
                                         Text(0, "Creating New Facility"), "");
        if (!answer) return std::nullopt;
        const std::string name(Trim(*answer));
        if (name.empty()) return std::nullopt;
        std::string problem;
        if (IsValidFileName(name, problem)) return name;
        ui_.Message(InvalidNameText(), Text(0, "Invalid Name"), Icon::Critical);
    }
}

bool FacilityFiles::CreateFacility(const std::string& typedName) {
    const std::string name(Trim(typedName));
    if (!CheckNameForFile(name, InvalidNameText(), Text(0, "Invalid Name"))) return false;
    // A key change holds the list: a facility added meanwhile would be stored under the old key.
    auto listLock = LockFacilityList(facility_, ui_);
    const auto lock = listLock ? LockFacility(facility_, ui_, name) : nullptr;
    if (!lock) return false;
    const RootPaths& paths = facility_.Paths();
    facility_.EncryptionKey = CurrentSetting(paths, "EncryptionKey");
    if (!std::filesystem::exists(paths.MasterFacilityFile()))
        CreateMasterFacilityFile(paths.MasterFacilityFile(), facility_.GetClock());
    MasterFacilityFile master(paths.MasterFacilityFile());
    const std::int32_t number = master.Register(name);
    if (number == 0) {
        ui_.Message(
            Text(66504, "Cannot add this facility. Duplicate facility names are not allowed."),
            Text(66505, "Facility Creation Failed"), Icon::Critical);
        return false;
    }
    if (std::filesystem::exists(StoredFile(name)) ||
        !CreateFacilityDatabase(WorkingFile(name), name, number, facility_.GetClock())) {
        // A registration without its file would block the name for good.
        master.Remove(name);
        ui_.Message(Text(100700, "Database Already Exists or Could Not Be Created"),
                    Text(66505, "Facility Creation Failed"), Icon::Critical);
        return false;
    }
    const int code = OpenFacility(name, false);
    listLock.reset();  // the open facility's own lock keeps a key change away from here on
    if (code != kMasterOk) {
        ShowOpenResult(code);
        return false;
    }
    return CompleteOpen();
}

bool FacilityFiles::RenameFacility(const std::string& typedName) {
    const std::string newName(Trim(typedName));
    const std::string oldName = facility_.FacilityName;
    const std::string title = Text(0, "Rename Facility");
    if (!connection_.IsOpen()) return false;
    if (!CheckNameForFile(newName, Text(0, "Invalid file name."), Text(0, "Invalid Input")))
        return false;
    // The old name stays locked until the new one is open, so no program finds it half renamed.
    const auto listLock = LockFacilityList(facility_, ui_);
    const auto newLock = listLock ? LockFacility(facility_, ui_, newName) : nullptr;
    const auto oldLock = newLock ? LockFacility(facility_, ui_, oldName) : nullptr;
    if (!oldLock) return false;
    if (MasterFacilityFile(facility_.Paths().MasterFacilityFile()).Contains(newName)) {
        ui_.Message(Text(0, "There is already a facility by that name. ") +
                        Text(0, "Please specify a different name."),
                    Text(0, "Facility Already Exists"));
        return false;
    }
    BeginRename(facility_.Paths(), oldName, newName);
    // The row is renamed while the working copy still exists, so the reopened facility
    // matches its registration.
    if (const Status renamed = tessera::RenameFacility(facility_, newName); renamed != kSuccess) {
        AbandonRename(facility_.Paths());
        ui_.Message(ErrorText(renamed), title, Icon::Critical);
        return false;
    }
    // A working copy that cannot be stored is renamed with the rest at the next start.
    if (!CloseFacility(true)) return false;
    CompleteRename(facility_, oldName, newName);
    facility_.FacilityName = newName;
    return Open(newName);
}

void FacilityFiles::RemoveProgramFiles(std::int32_t facilityNumber) {
    // Door program files are named by the facility number (three digits) and end .Dnn or .Enn;
    // their user list files end .Unn.
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%03d", facilityNumber % 1000);
    const std::regex programFile(std::string(prefix) + R"(\d{5}\.[DEU]\d{2})", std::regex::icase);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(facility_.ExportPath(), error)) {
        if (entry.is_regular_file() &&
            std::regex_match(entry.path().filename().string(), programFile)) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

bool FacilityFiles::DeleteFacility(const std::string& typedName) {
    const auto registered = Registered(typedName);
    if (!registered) {
        ui_.Message(Text(0, "There is no facility by that name: ") + typedName,
                    Text(0, "Delete Facility"), Icon::Exclamation);
        return false;
    }
    // The file system tells letter cases apart, the master facility file does not.
    const std::string name = registered->name;
    if (ui_.MsgBox(Text(0, "Delete the facility ") + name +
                       Text(0, "? Are you sure?  Once a facility is deleted it cannot be undone."),
                   Buttons::YesNoDestroys, Icon::Exclamation, Text(0, "Delete Facility")) !=
        Answer::Yes) {
        return false;
    }
    const auto lock = LockFacility(facility_, ui_, name);
    const auto exportLock = lock ? LockExportFolder(facility_, ui_) : nullptr;
    if (!exportLock) return false;
    const std::int32_t number =
        MasterFacilityFile(facility_.Paths().MasterFacilityFile()).Remove(name);
    RemoveProgramFiles(number);
    if (connection_.IsOpen() && IEquals(facility_.FacilityName, name)) {
        connection_.CloseConnection();
        std::filesystem::remove(WorkingFile(facility_.FacilityName));
        facility_.FacilityName.clear();
        facilityLock_.reset();
    }
    if (IEquals(facility_.LastOpened, name)) {
        facility_.LastOpened.clear();
        INI(facility_.Paths().SettingsFile()).KeySave("", "settings", "lastOpened");
    }
    std::filesystem::remove(StoredFile(name));
    return true;
}

}  // namespace tessera
