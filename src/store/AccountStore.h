#pragma once
// The operator accounts of an installation (system.mdw): names, Argon2id password hashes and
// the groups Managers, Operators, Admins and Users. Names match without regard to case.

#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tessera {

inline constexpr const char* kManagersGroup = "Managers";
inline constexpr const char* kOperatorsGroup = "Operators";
inline constexpr const char* kAdminsGroup = "Admins";
inline constexpr const char* kUsersGroup = "Users";
inline constexpr const char* kInstalledManager = "manager";

class AccountStore {
public:
    // Creates the store with the groups and the installed manager account; false when the
    // file exists already. Throws when it cannot be written.
    static bool Create(const std::filesystem::path& file, const std::string& managerPassword);
    // Throws when the store cannot be opened.
    explicit AccountStore(const std::filesystem::path& file);
    ~AccountStore();

    bool Authenticate(const std::string& name, const std::string& password) const;
    bool IsMember(const std::string& name, const std::string& group) const;
    std::vector<std::string> Members(const std::string& group) const;
    bool Exists(const std::string& name) const;

    // A manager joins Managers, Admins and Users; an operator Operators and Users.
    void AddAccount(const std::string& name, const std::string& password, bool manager);
    bool DeleteAccount(const std::string& name);
    bool SetPassword(const std::string& name, const std::string& password);

private:
    std::unique_ptr<SQLite::Database> db_;
};

}  // namespace tessera
