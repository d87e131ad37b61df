/*
 * Maps each setting of the [Settings] section onto a clsFacility member through the kSettingKeys
 * table, and that table drives reading, saving, showing and changing. ReadSettings creates a
 * missing file, checks its text, then passes every key in table order through Assign, which
 * converts and range-checks; a value of the wrong kind fails the whole read. SaveSettings writes
 * only the keys marked inWholeSet. ChangeSetting checks a value on a copy of the facility and
 * stores it into the real one only after the file was written. File keys that no table entry names
 * are kept and can be changed as plain text.
 */
#include "base/Settings.h"

#include <array>
#include <limits>
#include <map>
#include <stdexcept>
#include <system_error>
#include <variant>

#include "base/Ini.h"
#include "base/TextConvert.h"
#include "base/Texts.h"
#include "platform/Files.h"
#include "platform/TextUtil.h"

namespace tessera {
namespace {

constexpr const char* kSection = "Settings";
constexpr const char* kRootToken = "{root}";

// Boolean goes through ToBoolean and Long through the strict ToLong. Number goes through Val,
// which never fails, so a Number key can only be out of range and never of the wrong kind.
enum class Kind { Boolean, Long, Number, Text };

using Member =
    std::variant<bool clsFacility::*, std::int32_t clsFacility::*, std::string clsFacility::*>;

// The values a number setting may take.
struct Range {
    // With these defaults a key that gives no range accepts every 32-bit value, so AssignNumber
    // never refuses it.
    std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    std::int32_t highest = std::numeric_limits<std::int32_t>::max();
};

// readName and writeName are both matched by FindKey in any case. ReadWholeSet and CurrentSetting
// read by readName, and saving writes by writeName.
struct SettingKey {
    const char* readName;
    const char* writeName;
    Kind kind;
    Member member;
    const char* defaultText;  // {root} stands for the root folder
    // Only saving filters on this: ReadWholeSet reads every entry of the table, marked or not.
    bool inWholeSet;          // read and saved with the whole set
    // A secret is masked in DescribeSettings and is kept untrimmed by ChangeSetting.
    bool secret;
    Range range = {};
};

// In the order the whole set is read and saved.
const std::array kSettingKeys{
    SettingKey{"usewarnings", "usewarnings", Kind::Boolean, &clsFacility::UseWarnings, "True", true,
               false},
    SettingKey{"ShowIcons", "ShowIcons", Kind::Boolean, &clsFacility::ShowIcons, "True", true,
               false},
    SettingKey{"Lastopened", "Lastopened", Kind::Text, &clsFacility::LastOpened, "", true, false},
    SettingKey{"port", "Port", Kind::Long, &clsFacility::ComPort, "1", true, false, {1, 255}},
    SettingKey{"SaveAuditPurge", "SaveAuditPurge", Kind::Boolean, &clsFacility::SavePurgedAudits,
               "True", true, false},
    SettingKey{"Auditqty",
               "Auditqty",
               Kind::Long,
               &clsFacility::AuditQtyMax,
               "100000000",
               true,
               false,
               {1, std::numeric_limits<std::int32_t>::max()}},
    SettingKey{"ExportSetting",
               "ExportSetting",
               Kind::Number,
               &clsFacility::ExportSetting,
               "1",
               true,
               false,
               {1, 3}},
    SettingKey{"exportnetwork", "exportnetwork", Kind::Text, &clsFacility::ExportPathNetwork, "",
               true, false},
    SettingKey{"exportdevice", "exportdevice", Kind::Text, &clsFacility::ExportPathDevice, "", true,
               false},
    SettingKey{"BackupLocation", "BackupLocation", Kind::Text, &clsFacility::BackupLocation,
               "{root}", true, false},
    SettingKey{"BackupPrompt", "BackupPrompt", Kind::Boolean, &clsFacility::PromptBeforeBackup,
               "True", true, false},
    SettingKey{"ShowDoorDetails", "ShowDoorDetails", Kind::Boolean, &clsFacility::ShowDoorDetails,
               "True", true, false},
    SettingKey{"ShowUserDetails", "ShowUserDetails", Kind::Boolean, &clsFacility::ShowUserDetails,
               "True", true, false},
    SettingKey{"SelectLanguage", "SelectLanguage", Kind::Text, &clsFacility::Language, "en", true,
               false},
    SettingKey{"ProxCardType", "ProxCardType", Kind::Text, &clsFacility::ProxCardType, "26", true,
               false},
    SettingKey{"EncryptionKey", "EncryptionKey", Kind::Text, &clsFacility::EncryptionKey, "QJX",
               false, true},
    SettingKey{"DefaultOperatorPassword", "DefaultOperatorPassword", Kind::Text,
               &clsFacility::DefaultOperatorPassword, "583920", false, true},
    SettingKey{"TransferTool", "TransferTool", Kind::Text, &clsFacility::TransferTool,
               "{root}/Ferry.exe", false, false},
    SettingKey{"ProgrammerPath", "ProgrammerPath", Kind::Text, &clsFacility::ProgrammerPath, "",
               false, false},
    SettingKey{"LockWaitSeconds",
               "LockWaitSeconds",
               Kind::Long,
               &clsFacility::LockWaitSeconds,
               "10",
               false,
               false,
               {0, 3600}},
    SettingKey{"HandReaderPort",
               "HandReaderPort",
               Kind::Long,
               &clsFacility::HandReaderPort,
               "3001",
               false,
               false,
               {1, 65535}},
    SettingKey{"HandReaderSerialDevice", "HandReaderSerialDevice", Kind::Text,
               &clsFacility::HandReaderSerialDevice, "/dev/ttyS{index}", false, false},
    SettingKey{"KeyReaderSerialDevice", "KeyReaderSerialDevice", Kind::Text,
               &clsFacility::KeyReaderSerialDevice, "/dev/ttyS{index}", false, false},
    SettingKey{"DeskCardReader", "DeskCardReader", Kind::Text, &clsFacility::DeskCardReader, "none",
               false, false},
};

// Lines of a new file; the original's installation folder is the root here.
constexpr std::array kDefaultFileLines{
    ";Tesdat.ini",
    "[Settings]",
    "port=1",
    "Exportsetting=1",
    "exportnetwork={root}/Export",
    "exportdevice={root}/Export",
    "BackupLocation={root}",
    "BackupPrompt=True",
    "usewarnings=True",
    "ShowIcons=True",
    "LastOpened=",
    "Auditqty=100000000",
    "SaveAuditPurge=True",
    "ShowDoorDetails=True",
    "ShowUserDetails=True",
    "UsePin=True",
    "UseCard=True",
    "UseiButton=True",
    "UsePalmgate=False",
    "AuditsToSave=01010001011001100000000010000001000000000010001000000000",
    "SelectLanguage=en",
    "AccessRightsWindowState=ShowTZDefs",
    "Font=MS Sans Serif",
    "ProxCardType=26",
};

// Replaces every {root}. For example, "{root}/Export" with root /opt/t becomes "/opt/t/Export".
// Other tokens such as {index} are left as they are.
std::string WithRoot(std::string text, const RootPaths& paths) {
    // The root is joined with '/' like every other path of this build.
    ReplaceAll(text, kRootToken, paths.Root().string());
    return text;
}

// Takes the first entry whose read or write name equals the name in any case, and returns nullptr
// when none does.
const SettingKey* FindKey(const std::string& name) {
    for (const auto& key : kSettingKeys) {
        if (IEquals(key.readName, name) || IEquals(key.writeName, name)) return &key;
    }
    return nullptr;
}

enum class Assigned { Ok, WrongKind, OutOfRange };

Assigned AssignNumber(clsFacility& facility, const SettingKey& key, std::int32_t value) {
    // Both bounds are inclusive. For the port range {1, 255}, 255 is stored and 0 or 256 gives
    // OutOfRange, leaving the member unchanged.
    if (value < key.range.lowest || value > key.range.highest) return Assigned::OutOfRange;
    facility.*std::get<std::int32_t clsFacility::*>(key.member) = value;
    return Assigned::Ok;
}

// Converts, checks and stores; nothing is stored unless the text is a value of the key.
Assigned Assign(clsFacility& facility, const SettingKey& key, const std::string& text) {
    switch (key.kind) {
        case Kind::Boolean: {
            const auto value = ToBoolean(text);
            if (!value) return Assigned::WrongKind;
            facility.*std::get<bool clsFacility::*>(key.member) = *value;
            return Assigned::Ok;
        }
        case Kind::Long: {
            const auto value = ToLong(text);
            return value ? AssignNumber(facility, key, *value) : Assigned::WrongKind;
        }
        case Kind::Number:
            // Val takes the leading number, so "2abc" stores 2. "abc" gives 0, which is below
            // ExportSetting's lowest value of 1 and so comes back OutOfRange.
            return AssignNumber(facility, key, static_cast<std::int32_t>(Val(text)));
        case Kind::Text:
            facility.*std::get<std::string clsFacility::*>(key.member) = text;
            return Assigned::Ok;
    }
    // Reached only for a Kind value outside the four cases above.
    return Assigned::WrongKind;
}

std::string ValueText(const clsFacility& facility, const SettingKey& key) {
    // Each member type picks its text form: bool becomes "True"/"False", a number its decimal
    // digits, and a string is returned as stored.
    return std::visit(
        [&](auto member) -> std::string {
            const auto& value = facility.*member;
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>) {
                return BooleanText(value);
            } else if constexpr (std::is_same_v<T, std::int32_t>) {
                return std::to_string(value);
            } else {
                return value;
            }
        },
        key.member);
}

// An empty or binary file is a damaged one, not an installation's defaults.
void CheckSettingsText(const std::string& text) {
    // The check is only that a NUL byte is absent and that "[settings]" appears somewhere, in any
    // case. Anything that throws here ends in ReadSettings' offer to delete the file.
    if (text.find('\0') != std::string::npos ||
        ToLowerAscii(text).find("[settings]") == std::string::npos)
        throw std::runtime_error("not a settings file");
}

// The rewrite is saved to the file, so the check is not needed again once the stored spelling
// matches.
void RewriteBackupLocation(INI& ini, const RootPaths& paths) {
    const std::string stored = ini.KeyGet(kSection, "BackupLocation", "");
    if (const auto rewritten = RewrittenBackupLocation(stored, paths.Root().string())) {
        ini.KeySave(*rewritten, kSection, "BackupLocation");
    }
}

void ReadWholeSet(clsFacility& facility, INI& ini) {
    const RootPaths& paths = facility.Paths();
    for (const auto& key : kSettingKeys) {
        // This runs just before BackupLocation is read, so the KeyGet below already sees the
        // rewritten value.
        if (IEquals(key.readName, "BackupLocation")) RewriteBackupLocation(ini, paths);
        const std::string text =
            ini.KeyGet(kSection, key.readName, WithRoot(key.defaultText, paths));
        const Assigned assigned = Assign(facility, key, text);
        // One unconvertible value makes the whole read fail. Entries assigned earlier in table
        // order stay set on the facility.
        if (assigned == Assigned::WrongKind)
            throw std::runtime_error(std::string("bad value for ") + key.readName);
        // A number out of its range (written by hand) reads as the default, never as itself.
        if (assigned == Assigned::OutOfRange) Assign(facility, key, key.defaultText);
    }
    // Applied after all keys are read, so an empty export path, whether stored empty or defaulted,
    // becomes the root's Export folder.
    const std::string exportFolder = paths.Export().string();
    for (std::string* path : {&facility.ExportPathNetwork, &facility.ExportPathDevice}) {
        if (path->empty()) *path = exportFolder;
    }
}

// Always returns false, so ReadSettings reports that the program must end whatever the answer. A
// deleted file is re-created with defaults by the next ReadSettings, and a failed delete is
// ignored.
bool AskToDeleteBrokenFile(const RootPaths& paths, Ui& ui) {
    const std::string question =
        Text(0, "There is an error in the ini file ") + paths.SettingsFile().string() + "  " +
        Text(0, "Deleteing the file will reset all the settings to their default values.  ") +
        Text(0, "Would you like to delete this file now?");
    if (ui.MsgBox(question, Buttons::YesNo, Icon::Critical, Text(0, "Error")) == Answer::Yes) {
        std::error_code ignored;
        std::filesystem::remove(paths.SettingsFile(), ignored);
    }
    return false;
}

// Answering No returns false without writing anything. CreateDefaultSettingsFile may throw, and
// both callers catch that.
bool EnsureFileForSaving(const RootPaths& paths, Ui& ui) {
    if (std::filesystem::exists(paths.SettingsFile())) return true;
    const std::string question = Text(
        0,
        "The initialization file Tesdat.ini is missing.  Would you like to create a new one using default settings?");
    if (ui.MsgBox(question, Buttons::YesNo, Icon::Question, Text(0, "Ini Fle Missing")) !=
        Answer::Yes) {
        return false;
    }
    CreateDefaultSettingsFile(paths);
    return true;
}

void ReportSaveFailure(const RootPaths& paths, Ui& ui, const std::exception& error) {
    ui.Message(Text(0, "The settings could not be saved to ") + paths.SettingsFile().string() +
                   ": " + error.what(),
               Text(0, "Error"), Icon::Critical);
}

}  // namespace

std::string DefaultSettingsFileContents(const RootPaths& paths) {
    std::string contents;
    // Every line ends in CRLF, and {root} is filled in on each line.
    for (const char* line : kDefaultFileLines) contents += WithRoot(line, paths) + "\r\n";
    return contents;
}

void CreateDefaultSettingsFile(const RootPaths& paths) {
    // The root folder is created first, so the write does not fail on a fresh installation.
    EnsureFolder(paths.Root());
    WriteFileAtomic(paths.SettingsFile(), DefaultSettingsFileContents(paths));
}

std::optional<std::string> RewrittenBackupLocation(const std::string& stored,
                                                   const std::string& root) {
    // Only a lowercase drive letter followed by ':' qualifies. With root "c:/Tess", a stored
    // "C:/Tess" gives "c:/Tess", and any other stored text gives nullopt.
    const bool drive = root.size() >= 2 && root[0] >= 'a' && root[0] <= 'z' && root[1] == ':';
    if (!drive) return std::nullopt;
    std::string capital = root;
    capital[0] = static_cast<char>(capital[0] - 'a' + 'A');
    if (stored != capital) return std::nullopt;
    return root;
}

bool ReadSettings(clsFacility& facility, Ui& ui) {
    const RootPaths& paths = facility.Paths();
    try {
        // A missing file is created with defaults and then read like any other. Nothing outside
        // the try block can throw to the caller.
        if (!std::filesystem::exists(paths.SettingsFile())) CreateDefaultSettingsFile(paths);
        CheckSettingsText(ReadWholeFile(paths.SettingsFile()));
        INI ini(paths.SettingsFile());
        ReadWholeSet(facility, ini);
        return true;
    } catch (const std::exception&) {
        return AskToDeleteBrokenFile(paths, ui);
    }
}

bool SaveSettings(const clsFacility& facility, Ui& ui) {
    const RootPaths& paths = facility.Paths();
    try {
        if (!EnsureFileForSaving(paths, ui)) return false;
        INI ini(paths.SettingsFile());
        for (const auto& key : kSettingKeys) {
            // One KeySave for each marked key, in table order. Keys not marked inWholeSet and keys
            // no entry names are left as the file has them.
            if (key.inWholeSet) ini.KeySave(ValueText(facility, key), kSection, key.writeName);
        }
        return true;
    } catch (const std::exception& error) {
        ReportSaveFailure(paths, ui, error);
        return false;
    }
}

// Reads the file again on every call rather than the facility's members, so it sees changes
// written by other programs since the last read.
std::string CurrentSetting(const RootPaths& paths, const std::string& name) {
    const SettingKey* key = FindKey(name);
    if (!key) return {};
    return INI(paths.SettingsFile())
        .KeyGet(kSection, key->readName, WithRoot(key->defaultText, paths));
}

// Keys of the file that no setting reads (written in a new file only, or by other programs),
// by their spelling in the file.
// The spelling a new file gives a key (keys are compared in any case).
std::string SpellingOf(const std::string& key) {
    // For example, "usepin" gives "UsePin". Lines without '=' fail the check below, and a key with
    // no default line comes back unchanged.
    for (const std::string_view line : kDefaultFileLines) {
        const auto name = line.substr(0, line.find('='));
        if (line.find('=') != std::string_view::npos && IEquals(name, key))
            return std::string(name);
    }
    return key;
}

// The map orders the keys by their spelling. When two file keys share one spelling after
// SpellingOf, emplace keeps the first one.
std::map<std::string, std::string> OtherFileKeys(const RootPaths& paths) {
    std::map<std::string, std::string> others;
    if (!std::filesystem::exists(paths.SettingsFile())) return others;
    for (const auto& [key, value] : INI(paths.SettingsFile()).SectionValues(kSection)) {
        if (!FindKey(key)) others.emplace(SpellingOf(key), value);
    }
    return others;
}

std::vector<ShownSetting> DescribeSettings(const clsFacility& facility) {
    std::vector<ShownSetting> shown;
    for (const auto& key : kSettingKeys) {
        // Table keys come first, in table order, followed by the file's other keys in map order.
        shown.push_back({key.readName, key.secret ? "********" : ValueText(facility, key)});
    }
    for (const auto& [key, value] : OtherFileKeys(facility.Paths())) shown.push_back({key, value});
    return shown;
}

std::string ChangeSetting(clsFacility& facility, Ui& ui, const std::string& name,
                          const std::string& typed) {
    // A line break is refused before anything else, because each setting is one line of the file
    // and the value would otherwise break it.
    if (typed.find_first_of("\r\n") != std::string::npos) {
        return Text(0, "A setting cannot hold a line break: ") + name;
    }
    const SettingKey* key = FindKey(name);
    if (!key) {
        // A key of the file that no setting reads keeps whatever text it is given.
        for (const auto& [other, ignored] : OtherFileKeys(facility.Paths())) {
            if (!IEquals(other, name)) continue;
            try {
                INI(facility.Paths().SettingsFile()).KeySave(typed, kSection, other);
            } catch (const std::exception& error) {
                return error.what();
            }
            return {};
        }
        return Text(0, "Unknown setting: ") + name;
    }
    // The copy lets the value be checked and saved without touching the facility. The facility
    // changes only after the save succeeds.
    clsFacility changed(facility);
    // Blanks around a folder, a path or a name are never part of it, as the settings window
    // has it; a secret is kept exactly as typed.
    const std::string value = key->secret ? typed : std::string(Trim(typed));
    const Assigned assigned = Assign(changed, *key, value);
    if (assigned == Assigned::WrongKind)
        return Text(0, "Invalid value for ") + key->readName + ": " + value;
    if (assigned == Assigned::OutOfRange) {
        return Text(0, "Invalid value for ") + key->readName + ": " + value + " (" +
               Text(0, "from ") + std::to_string(key->range.lowest) + Text(0, " to ") +
               std::to_string(key->range.highest) + ")";
    }
    if (key->inWholeSet) {
        // SaveSettings writes the whole marked set from the copy, so the other members are written
        // as the facility holds them.
        if (!SaveSettings(changed, ui)) return Text(0, "The settings were not saved.");
    } else {
        try {
            if (!EnsureFileForSaving(facility.Paths(), ui))
                return Text(0, "The settings were not saved.");
            // Keys outside the whole set are written one at a time here, under their write name.
            INI(facility.Paths().SettingsFile()).KeySave(value, kSection, key->writeName);
        } catch (const std::exception& error) {
            return error.what();
        }
    }
    // Assigning again into the real facility cannot fail now, because the same value was already
    // accepted on the copy.
    Assign(facility, *key, value);
    return {};
}

}  // namespace tessera
