/*
 * Reads the offline enrolment list and appends to it. UserEntry builds the key that identifies a
 * user, and ListHolds looks for that key among the file's lines. AddToOfflineEnrolList appends the
 * full line from OfflineEnrolLine only when the key is absent.
 */
#include "model/OfflineEnrolList.h"

#include <algorithm>
#include <exception>

#include "base/Facility.h"
#include "base/Texts.h"
#include "base/Windows1252.h"
#include "model/Person.h"
#include "platform/Files.h"
#include "platform/TextUtil.h"
#include "platform/Ui.h"

namespace tessera {
namespace {

constexpr std::string_view kEntryEnd = "##";
constexpr std::string_view kOfflineTemplate = "000000000000000000";

// A name field that cannot break the line's layout.
std::string FieldText(std::string_view text) {
    // Trimming first and then blanking '#', ';', CR and LF keeps a name from adding a field
    // separator or a line break.
    std::string field(Trim(text));
    std::replace_if(
        field.begin(), field.end(),
        [](char c) { return c == '#' || c == ';' || c == '\r' || c == '\n'; }, ' ');
    return field;
}

std::string UserEntry(const clsPerson& person, std::string_view ReaderID) {
    return std::string(Trim(ReaderID)) + "#" + FieldText(person.LastName) + ";" +
           FieldText(person.FirstName);
}

// The file's bytes; empty when there is no file yet.
std::string ReadList(const std::filesystem::path& file) {
    std::error_code error;
    // An existence check that fails with an error is treated as no file.
    if (!std::filesystem::exists(file, error)) return {};
    return ReadWholeFile(file);
}

bool ListHolds(const std::string& listBytes, const std::string& entry) {
    for (const std::string& line : Split(FromWindows1252(listBytes), '\n')) {
        // A line without "##" is compared whole. The text before it is trimmed and matched without
        // regard to case.
        if (IEquals(Trim(std::string_view(line).substr(0, line.find(kEntryEnd))), entry))
            return true;
    }
    return false;
}

}  // namespace

std::filesystem::path OfflineEnrolListFile(const clsFacility& facility) {
    return facility.ExportPath() / "enroll.txt";
}

std::string OfflineEnrolLine(const clsPerson& person, const HandCredentialEntry& entry) {
    return UserEntry(person, entry.ReaderID) + std::string(kEntryEnd) +
           std::string(kOfflineTemplate) + ";" + WriteHandSettings(entry.Settings);
}

bool IsOnOfflineEnrolList(const clsFacility& facility, const clsPerson& person,
                          std::string_view ReaderID) {
    try {
        return ListHolds(ReadList(OfflineEnrolListFile(facility)), UserEntry(person, ReaderID));
    } catch (const std::exception&) {
        return false;
    }
}

bool AddToOfflineEnrolList(Ui& ui, const clsFacility& facility, const clsPerson& person,
                           const HandCredentialEntry& entry) {
    if (!CheckReaderId(ui, entry.ReaderID)) return false;
    std::error_code error;
    if (!std::filesystem::is_directory(facility.ExportPath(), error)) {
        ui.Message(Text(0, "Export folder is missing, reset from Program Settings screen"),
                   Text(0, "Folder Missing"), Icon::Exclamation);
        return false;
    }
    const std::filesystem::path file = OfflineEnrolListFile(facility);
    try {
        std::string list = ReadList(file);
        // A user already listed counts as success and leaves the file untouched.
        if (ListHolds(list, UserEntry(person, entry.ReaderID))) return true;
        // A last line without a line end gets CR LF, so the new entry starts a line of its own.
        if (!list.empty() && !list.ends_with('\n')) list += "\r\n";
        // The lines already there stay byte for byte.
        WriteFileAtomic(file, list + ToWindows1252(OfflineEnrolLine(person, entry) + "\r\n"));
        return true;
    } catch (const std::exception& failure) {
        // The exception's own text is shown to the person.
        ui.Message(failure.what(), Text(0, "Add to Offline Enroll List"), Icon::Critical);
        return false;
    }
}

}  // namespace tessera
