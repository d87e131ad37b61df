/*
 * Reads and writes a profile file line by line, with no caching: each call reads the whole file,
 * sorts lines into headers, entries and others, and uses the first section whose name matches
 * without regard to case. Reads cut values and whole sections to fixed buffer limits. A save takes
 * a file lock shared with other programs, edits the list of lines, and writes the whole file back
 * atomically with CRLF line ends.
 */
#include "base/Ini.h"

#include <chrono>
#include <stdexcept>

#include "platform/FileLock.h"
#include "platform/Files.h"
#include "platform/TextUtil.h"

namespace tessera {
namespace {

// Each size counts a terminating NUL, so a value keeps at most 254 characters.
constexpr std::size_t kValueBuffer = 255;
constexpr std::size_t kSectionBuffer = 2048;
// A change takes milliseconds; a program that keeps the file longer has hung.
constexpr std::chrono::seconds kWriteWait{10};

struct Line {
    enum Kind { Other, Header, Entry } kind = Other;
    std::string name;   // section name for a header, key for an entry
    std::string value;  // value of an entry
};

std::string Unquote(std::string_view value) {
    // Quotes are removed only when both ends carry the same quote character, and only one pair is
    // removed. A lone leading quote stays.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return std::string(value.substr(1, value.size() - 2));
    }
    return std::string(value);
}

Line Parse(std::string_view raw) {
    const std::string_view text = Trim(raw);
    if (text.empty() || text.front() == ';') return {};
    if (text.front() == '[') {
        // A header without ']' takes the rest of the line as its name, so "[main" names section
        // main.
        const std::size_t close = text.find(']');
        return {Line::Header,
                std::string(Trim(text.substr(1, close == text.npos ? text.npos : close - 1))),
                {}};
    }
    const std::size_t equals = text.find('=');
    // A line with no '=' counts as an entry whose key is the whole line and whose value is empty.
    if (equals == text.npos) return {Line::Entry, std::string(text), {}};
    return {Line::Entry, std::string(Trim(text.substr(0, equals))),
            Unquote(Trim(text.substr(equals + 1)))};
}

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return {};
    std::vector<std::string> lines = Split(ReadWholeFile(file), '\n');
    // A final newline would leave an empty last line. Dropping it stops each save from adding one
    // more blank line at the end.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    for (auto& line : lines) {
        // Stripping the CR lets CRLF and LF files parse the same way.
        if (!line.empty() && line.back() == '\r') line.pop_back();
    }
    return lines;
}

// Index range [begin, end) of the first section with that name; begin is the header line.
struct SectionRange {
    std::size_t begin;
    std::size_t end;
};

std::optional<SectionRange> FindSection(const std::vector<std::string>& lines,
                                        const std::string& section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line line = Parse(lines[i]);
        if (line.kind != Line::Header || !IEquals(line.name, section)) continue;
        std::size_t end = i + 1;
        while (end < lines.size() && Parse(lines[end]).kind != Line::Header) ++end;
        return SectionRange{i, end};
    }
    return std::nullopt;
}

std::vector<Line> SectionEntries(const std::filesystem::path& file, const std::string& section) {
    const std::vector<std::string> lines = ReadLines(file);
    std::vector<Line> entries;
    if (const auto range = FindSection(lines, section)) {
        for (std::size_t i = range->begin + 1; i < range->end; ++i) {
            Line line = Parse(lines[i]);
            if (line.kind == Line::Entry) entries.push_back(std::move(line));
        }
    }
    return entries;
}

std::string FitBuffer(std::string_view text, std::size_t buffer) {
    return std::string(LeftChars(text, buffer - 1));
}

}  // namespace

bool ReadsBackExactly(std::string_view value) {
    // Mirrors what a read does to a value: line breaks, trimming, quote removal and the
    // 254-character cut must each leave it unchanged.
    return value.find_first_of("\r\n") == std::string_view::npos && Trim(value) == value &&
           Unquote(value) == value && FitBuffer(value, kValueBuffer) == value;
}

void INI::Adopt(const std::string& section, const std::string& key) {
    // Arguments equal to kKeep leave the stored field alone, so later calls reuse the last section
    // and key given.
    if (section != kKeep) Section = section;
    if (key != kKeep) KeyName = key;
}

std::string INI::KeyGet(const std::string& section, const std::string& key,
                        const std::string& defaultValue) {
    Adopt(section, key);
    std::string value = defaultValue;
    for (const Line& entry : SectionEntries(Filename, Section)) {
        if (IEquals(entry.name, KeyName)) {
            value = entry.value;
            break;
        }
    }
    // The value is cut to the buffer limit even when it is the default.
    KeyValue = FitBuffer(value, kValueBuffer);
    return KeyValue;
}

void INI::KeySave(const std::string& value, const std::string& section, const std::string& key) {
    Adopt(section, key);
    // A line break is rejected before the lock is taken and before KeyValue changes, so the file
    // stays untouched.
    if (value.find_first_of("\r\n") != std::string::npos) {
        throw std::invalid_argument("A setting cannot hold a line break: " + KeyName);
    }
    KeyValue = value;
    // Other programs of the installation write the same file: one change at a time.
    const FileLock lock(LockFileFor(Filename), kWriteWait);
    if (!lock.Held()) {
        throw std::runtime_error(Filename.string() + " is in use by " +
                                 (lock.OtherHolder().empty() ? lock.Problem() : lock.OtherHolder()));
    }
    std::vector<std::string> lines = ReadLines(Filename);
    const auto range = FindSection(lines, Section);
    if (!range) {
        lines.push_back("[" + Section + "]");
        lines.push_back(KeyName + "=" + value);
    } else {
        // A new key goes after the section's last non-blank line, so blank lines between sections
        // stay below it.
        std::size_t insertAt = range->begin + 1;
        bool replaced = false;
        for (std::size_t i = range->begin + 1; i < range->end && !replaced; ++i) {
            const Line line = Parse(lines[i]);
            if (line.kind == Line::Entry && IEquals(line.name, KeyName)) {
                // The key keeps its existing spelling but loses any spaces around it; the new
                // value replaces the old one.
                lines[i] = line.name + "=" + value;
                replaced = true;
            } else if (!Trim(lines[i]).empty()) {
                insertAt = i + 1;
            }
        }
        if (!replaced) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                         KeyName + "=" + value);
        }
    }
    std::string contents;
    for (const auto& line : lines) contents += line + "\r\n";
    WriteFileAtomic(Filename, contents);
}

bool INI::Exists(const std::string& file, const std::string& section) {
    if (file != kKeep) Filename = file;
    Adopt(section, kKeep);
    // Also adopts the file name. A section that holds only comments counts as missing.
    return !SectionEntries(Filename, Section).empty();
}

std::vector<std::string> INI::SectionGet(const std::optional<std::string>& section) {
    if (!section) return {};
    if (!section->empty()) Adopt(*section, kKeep);
    std::string joined;
    for (const Line& entry : SectionEntries(Filename, Section)) {
        joined += entry.name + "=" + entry.value;
        joined += '\0';
    }
    // The read leaves room for the two closing NUL characters.
    joined = std::string(LeftChars(joined, kSectionBuffer - 2));
    std::vector<std::string> result;
    // The empty part after the trailing NUL is dropped here.
    for (auto& part : Split(joined, '\0')) {
        if (!part.empty()) result.push_back(std::move(part));
    }
    return result;
}

std::map<std::string, std::string> INI::SectionValues(const std::string& section) const {
    std::map<std::string, std::string> values;
    // emplace keeps the first value when the same key appears twice in different case.
    for (Line& entry : SectionEntries(Filename, section))
        values.emplace(ToLowerAscii(entry.name), std::move(entry.value));
    return values;
}

}  // namespace tessera
