#pragma once
// The rules of operator maintenance, with their messages: adding managers and operators,
// changing passwords, deleting accounts.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Ui.h"
#include "store/AccountStore.h"

namespace tessera {

enum class OperatorEntryMode { AddManager, AddOperator, ChangePassword };

struct OperatorEntry {
    std::string name;
    std::string password;
    std::string retyped;
};

// Passwords are hashed, so their length costs nothing; the cap only bounds what is typed.
constexpr std::size_t kMaxPasswordLength = 128;

// False, after showing the rule under `title`, when the password is longer than the cap.
bool CheckPasswordLength(Ui& ui, std::string_view password, const std::string& title);

// The OK of the operator entry: takes the fields without the blanks around them, checks them (one
// message for the first problem) and creates the account or changes its password. True when done.
bool ConfirmOperatorEntry(AccountStore& store, Ui& ui, OperatorEntryMode mode,
                          const OperatorEntry& typed, const std::string& defaultPassword);

// Delete with the operators window's rules. `selected` is empty when nothing is selected.
bool DeleteManager(AccountStore& store, Ui& ui, const std::optional<std::string>& selected,
                   const std::string& signedInOperator);
bool DeleteOperator(AccountStore& store, Ui& ui, const std::optional<std::string>& selected);

}  // namespace tessera
