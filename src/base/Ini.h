#pragma once
// Access to a Windows-style profile file: [sections], key=value lines and ; comments.
// Section and key names match without regard to case, the first occurrence wins, a value in
// matching quotes is read without them, and reads are limited like the profile functions
// (255 characters for a value, 2048 for a whole section). Nothing is cached between calls.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

// Whether a value saved into the file reads back exactly as given: no line break, no blanks
// at either end (lines are trimmed), no enclosing quotes (they are removed) and no longer than
// a value is read.
bool ReadsBackExactly(std::string_view value);

class INI {
public:
    // An argument equal to this leaves the stored Section or KeyName unchanged.
    static constexpr const char* kKeep = "NA";

    explicit INI(std::filesystem::path file = {}) : Filename(std::move(file)) {}

    std::filesystem::path Filename;
    std::string Section;
    std::string KeyName;
    std::string KeyValue;

    // The value, or the default when the key is missing; also kept in KeyValue.
    std::string KeyGet(const std::string& section = kKeep, const std::string& key = kKeep,
                       const std::string& defaultValue = "");
    // Writes the value, creating the file, section or key as needed. Throws when the file
    // cannot be written or the value holds a line break.
    void KeySave(const std::string& value, const std::string& section = kKeep,
                 const std::string& key = kKeep);
    // True when the section has at least one entry.
    bool Exists(const std::string& file = kKeep, const std::string& section = kKeep);
    // The section's entries as "key=value"; empty when the section is missing or empty.
    // An empty section name uses the stored Section; nullopt reads nothing.
    std::vector<std::string> SectionGet(const std::optional<std::string>& section);

    // Every value of the section by key in lower case (first occurrence wins), without the
    // read limits: for reading other programs' files of this form in one pass.
    std::map<std::string, std::string> SectionValues(const std::string& section) const;

private:
    void Adopt(const std::string& section, const std::string& key);
};

}  // namespace tessera
