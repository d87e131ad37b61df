#pragma once
// Loading Language/Tesmsg.<code> into the text lookup table.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/Facility.h"
#include "base/Texts.h"
#include "platform/Ui.h"

namespace tessera {

// Reads a language file into the table: lines are trimmed, empty lines and lines starting
// with "\" are skipped, the first tab-separated field is the number and the last the text.
// Returns the first line that could not be added (a repeated number, no text, no number).
std::optional<std::string> ReadLanguageFile(const std::filesystem::path& file,
                                            LanguageTable& table);

// Loads the facility's language, falling back to English (and storing that choice in the
// settings file) when its file is missing. Problems are shown, never fatal.
void LoadLanguage(clsFacility& facility, LanguageTable& table, Ui& ui);

// The English language file that ships with the program.
std::string_view ShippedEnglishLanguage();
// Writes the shipped English file into the root's Language folder when it is missing.
void InstallShippedLanguage(const RootPaths& paths);

}  // namespace tessera
