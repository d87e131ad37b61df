/*
 * Names, writes and reads the user list file kept beside a door file: a stamp line and a list line
 * in Windows-1252, each ended by CRLF.
 */
#include "audit/UserListFile.h"

#include <algorithm>

#include "base/Windows1252.h"
#include "platform/DateText.h"
#include "platform/Files.h"

namespace tessera {

std::string UserListFileName(const std::string& doorFileName) {
    std::string name = doorFileName;
    const auto dot = name.rfind('.');
    // Replaces the first character after the last dot, so "00100203.D05" becomes "00100203.U05"; a
    // name with no dot, or ending in one, is unchanged.
    if (dot != std::string::npos && dot + 1 < name.size()) name[dot + 1] = 'U';
    return name;
}

std::string UserListFileText(const std::string& dateStamp, const std::string& userList) {
    return ToWindows1252(dateStamp + "\r\n" + userList + "\r\n");
}

std::optional<UserListFile> ReadUserListFile(const std::filesystem::path& file) {
    std::string text;
    try {
        text = FromWindows1252(ReadWholeFile(file));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const auto first = text.find("\r\n");
    const auto second = text.find("\r\n", first == std::string::npos ? first : first + 2);
    // The file must hold exactly two CRLFs, with the second ending the text, or it is rejected; a
    // missing first CRLF also makes the second search fail.
    if (second == std::string::npos || second + 2 != text.size()) return std::nullopt;
    // The stamp reads "hh:mm:00 AM, mm/dd/yy"; the comma is no word of a date.
    std::string stamp = text.substr(0, first);
    std::replace(stamp.begin(), stamp.end(), ',', ' ');
    const auto date = DateFromText(stamp);
    if (!date) return std::nullopt;
    return UserListFile{*date, text.substr(first + 2, second - first - 2)};
}

}  // namespace tessera
