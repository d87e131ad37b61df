#pragma once
// The user list file kept beside each door program file that has a user list (`FFFGGGDD.Unn`
// beside `FFFGGGDD.Dnn`): the list as the facility stores it and its date stamp, so the lock's
// audit trail can still be resolved when the facility lost the list (a working copy dropped
// after a crash).

#include <filesystem>
#include <optional>
#include <string>

#include "platform/OleDate.h"

namespace tessera {

std::string UserListFileName(const std::string& doorFileName);
// Windows-1252 text: the door file's date stamp line, then the user list line.
std::string UserListFileText(const std::string& dateStamp, const std::string& userList);

struct UserListFile {
    OleDate stamp = 0;
    std::string userList;
};
// nullopt when the file is missing or not a user list file.
std::optional<UserListFile> ReadUserListFile(const std::filesystem::path& file);

}  // namespace tessera
