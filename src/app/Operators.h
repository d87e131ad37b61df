#pragma once
// The rules of operator maintenance, with their messages: adding managers and operators,
// changing passwords, deleting accounts.

#include <optional>
#include <string>

#include "app/AccountStore.h"
#include "platform/Ui.h"

namespace tessera {

enum class OperatorEntryMode { AddManager, AddOperator, ChangePassword };

struct OperatorEntry {
    std::string name;
    std::string password;
    std::string retyped;
};

// The OK of the operator entry: takes the fields without the blanks around them, checks them (one
// message for the first problem) and creates the account or changes its password. True when done.
bool ConfirmOperatorEntry(AccountStore& store, Ui& ui, OperatorEntryMode mode,
                          const OperatorEntry& typed, const std::string& defaultPassword);

// Delete with the operators window's rules. `selected` is empty when nothing is selected.
bool DeleteManager(AccountStore& store, Ui& ui, const std::optional<std::string>& selected,
                   const std::string& signedInOperator);
bool DeleteOperator(AccountStore& store, Ui& ui, const std::optional<std::string>& selected);

}  // namespace tessera
