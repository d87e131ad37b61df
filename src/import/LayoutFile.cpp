/*
 * Keeps import layouts in a text file, one per line, where the layout's name is the text before
 * the line's first ';'. Each operation reads the whole file into lines, changes that list in
 * memory and writes every line back at once, so no file stays open between calls. Saving goes
 * through SaveUnderName. It checks the layout, then loops between the person and the list until
 * the name is new, an overwrite is agreed, or the person cancels. Nothing is written when they
 * cancel.
 */
#include "import/LayoutFile.h"

#include <algorithm>

#include "base/Texts.h"
#include "import/ImportDialog.h"
#include "platform/Files.h"
#include "platform/TextUtil.h"
#include "platform/Ui.h"

namespace tessera {
namespace {

// Empty lines are dropped and a trailing CR is cut, so CRLF and LF files read the same. A missing
// file reads as no lines, which lets the first save create it.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) return {};
    std::vector<std::string> lines;
    for (std::string& line : Split(ReadWholeFile(file), '\n')) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

void WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::string contents;
    for (const std::string& line : lines) contents += line + "\r\n";
    // Lines go back with CRLF endings in one write, so a line erased or replaced in the list is
    // gone from the file.
    WriteFileAtomic(file, contents);
}

// The text before the first ';', or the whole line when it has none: find gives npos, and substr
// then takes everything.
std::string NameOf(const std::string& line) { return line.substr(0, line.find(';')); }

// Only the first line of that name is found; names compare exactly, case included.
std::vector<std::string>::iterator LineNamed(std::vector<std::string>& lines,
                                             const std::string& name) {
    return std::find_if(lines.begin(), lines.end(),
                        [&](const std::string& line) { return NameOf(line) == name; });
}

// A name that keeps the layout one line with the name as its first item.
bool IsUsableName(const std::string& name) {
    // A ';' would end the name early when the line is read back, and a CR or LF would split the
    // layout over two lines.
    return !Trim(name).empty() && name.find_first_of(";\r\n") == std::string::npos;
}

// Appends the layout, or replaces the one of its name after the person agrees; otherwise asks
// another name. The name it was saved under.
std::optional<std::string> SaveUnderName(Ui& ui, const std::filesystem::path& file,
                                         ImportLayout layout) {
    if (!CheckHasColumns(ui, layout) || !CheckLayoutDelimiter(ui, layout.Delimiter)) {
        return std::nullopt;
    }
    std::vector<std::string> lines = ReadLines(file);
    // Each pass either stores the layout and leaves, or asks a new name. An unusable name goes
    // straight to the question, and declining the overwrite asks again too.
    for (;;) {
        if (IsUsableName(layout.Name)) {
            const auto existing = LineNamed(lines, layout.Name);
            if (existing == lines.end()) {
                lines.push_back(layout.ToLine());
                break;
            }
            if (ui.MsgBox(Text(0, "Existing layout by that name found. Overwrite?"), Buttons::YesNo,
                          Icon::Question, Text(0, "Overwrite")) == Answer::Yes) {
                *existing = layout.ToLine();
                break;
            }
        }
        const auto name =
            ui.InputBox(Text(0, "Enter new name for this layout"), Text(0, "Layout Name"), "");
        // Cancelling the name leaves the file as it was.
        if (!name) return std::nullopt;
        layout.Name = *name;
    }
    WriteLines(file, lines);
    return layout.Name;
}

}  // namespace

std::vector<ImportLayout> ReadLayouts(const std::filesystem::path& file) {
    std::vector<ImportLayout> layouts;
    for (const std::string& line : ReadLines(file)) {
        if (auto layout = ParseLayout(line)) layouts.push_back(std::move(*layout));
    }
    return layouts;
}

std::optional<ImportLayout> FindLayout(const std::filesystem::path& file, const std::string& name) {
    // Lines that do not parse as a layout are skipped; the first layout whose name matches exactly
    // is returned.
    for (ImportLayout& layout : ReadLayouts(file)) {
        if (layout.Name == name) return std::move(layout);
    }
    return std::nullopt;
}

std::optional<std::string> SaveLayout(Ui& ui, const std::filesystem::path& file,
                                      ImportLayout layout) {
    // The columns are checked before the name is asked, so the person is not asked to name an
    // empty layout; SaveUnderName checks them again along with the delimiter.
    if (!CheckHasColumns(ui, layout)) return std::nullopt;
    const auto name =
        ui.InputBox(Text(0, "Enter name for this layout"), Text(0, "Layout Name"), layout.Name);
    if (!name) return std::nullopt;
    layout.Name = *name;
    return SaveUnderName(ui, file, std::move(layout));
}

bool SaveNamedLayout(Ui& ui, const std::filesystem::path& file, ImportLayout layout) {
    return SaveUnderName(ui, file, std::move(layout)).has_value();
}

bool DeleteLayout(Ui& ui, const std::filesystem::path& file, const std::string& name) {
    std::vector<std::string> lines = ReadLines(file);
    const auto line = LineNamed(lines, name);
    // No layout of that name: false without asking anything.
    if (line == lines.end()) return false;
    if (ui.MsgBox(Text(0, "Are you sure you want to delete this layout?"), Buttons::YesNoDestroys,
                  Icon::Question, Text(0, "Delete Layout")) != Answer::Yes) {
        return false;
    }
    lines.erase(line);
    WriteLines(file, lines);
    return true;
}

}  // namespace tessera
