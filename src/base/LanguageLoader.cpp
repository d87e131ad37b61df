/*
 * Loads a tab-separated translation file into the language table. When the selected file is
 * missing it falls back to English and stores English as the choice. The first unreadable line is
 * reported in a message. It can also install the shipped English file when no English file exists.
 */
#include "base/LanguageLoader.h"

#include "base/Ini.h"
#include "platform/Files.h"
#include "platform/TextUtil.h"

namespace tessera {
namespace {

constexpr const char* kEnglish = "en";

// False when the line has the shape of an entry but cannot be added.
bool AddLine(std::string_view line, LanguageTable& table) {
    // The number is the first field and the text is the last, so middle fields are ignored:
    // "12\tx\tHello" adds "Hello" under 12.
    const std::vector<std::string> fields = Split(line, '\t');
    if (fields.size() < 2) return false;
    const auto number = ParseInteger<std::uint32_t>(Trim(fields.front()));
    if (!number) return false;
    return table.Add(static_cast<long>(*number), std::string(Trim(fields.back())));
}

void StoreLanguageChoice(clsFacility& facility) {
    facility.Language = kEnglish;
    try {
        // Writes the choice to the SelectLanguage key in the "settings" section of the settings
        // file.
        INI(facility.Paths().SettingsFile()).KeySave(kEnglish, "settings", "SelectLanguage");
    } catch (const std::exception&) {
        // The next start asks again; start-up goes on in English.
    }
}

// A bad line as the message shows it: a damaged file's megabyte line is cut, not printed on
// every start.
std::string ShownLine(std::string_view line) {
    constexpr std::size_t kShown = 80;
    // A 200-character line shows its first 80 characters followed by "... (200 characters)".
    if (line.size() <= kShown) return std::string(line);
    return std::string(line.substr(0, kShown)) + "... (" + std::to_string(line.size()) +
           Text(0, " characters)");
}

}  // namespace

std::optional<std::string> ReadLanguageFile(const std::filesystem::path& file,
                                            LanguageTable& table) {
    std::optional<std::string> firstFailure;
    for (const std::string& raw : Split(ReadWholeFile(file), '\n')) {
        const std::string_view line = Trim(raw);
        // Blank lines and lines starting with a backslash are skipped without counting as
        // failures.
        if (line.empty() || line.front() == '\\') continue;
        // Reading goes on past bad lines so every good entry still loads; only the first bad line
        // is kept for the message.
        if (!AddLine(line, table) && !firstFailure) firstFailure = ShownLine(line);
    }
    return firstFailure;
}

void LoadLanguage(clsFacility& facility, LanguageTable& table, Ui& ui) {
    const RootPaths& paths = facility.Paths();
    const std::string code = facility.Language;
    const std::string title = "Tesmsg." + code + Text(0, " Is Missing");
    std::filesystem::path file = paths.LanguageFile(code);
    // With the selected file missing, English is used if its file exists. If the selection is
    // English, or both files are missing, the function returns and the table is left as it was.
    if (!std::filesystem::is_regular_file(file)) {
        file = paths.LanguageFile(kEnglish);
        if (code != kEnglish && std::filesystem::is_regular_file(file)) {
            ui.Message(
                Text(0, "The Language file for the currently selected language is missing. ") +
                    Text(0, "The language is being set to English."),
                title, Icon::Exclamation);
            StoreLanguageChoice(facility);
        } else {
            ui.Message(
                Text(0, "The language file for the currently selected language and the ") +
                    Text(
                        0,
                        "English language file are both missing. The language will default to English."),
                title, Icon::Exclamation);
            return;
        }
    }
    // The table is cleared only once a readable file is chosen, so the early return above keeps
    // the texts already loaded.
    table.Clear();
    std::optional<std::string> failure;
    try {
        failure = ReadLanguageFile(file, table);
    } catch (const std::exception&) {
        // When reading throws, the message shows the file's path in place of a line.
        failure = file.string();
    }
    if (failure) {
        ui.Message(
            Text(0, "An error occured while loading the language file at the line - ") + *failure,
            Text(0, "Error Loading Language File"), Icon::Exclamation);
    }
}

void InstallShippedLanguage(const RootPaths& paths) {
    const std::filesystem::path file = paths.LanguageFile(kEnglish);
    // An English file that already exists is never overwritten.
    if (std::filesystem::exists(file)) return;
    EnsureFolder(paths.Language());
    WriteFileAtomic(file, ShippedEnglishLanguage());
}

}  // namespace tessera
