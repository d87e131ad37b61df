/*
 * Applies the operator window's rules before changing the account store, one message per refusal.
 * ConfirmOperatorEntry trims the typed fields, then checks the password, then either changes it or
 * checks the new name and adds the account. The delete functions ask for confirmation, then apply
 * their own limits before DeleteAccount.
 */
#include "app/Operators.h"

#include "base/Texts.h"
#include "platform/TextUtil.h"

namespace tessera {
namespace {

// The workgroup account of the original engine; refused as an operator name like ADMIN.
constexpr const char* kWorkgroupAccount = "Qz7pLm";
// Name bounds, inclusive, as counted by CharCount: "bob" is refused, "bobby" passes.
constexpr std::size_t kMinNameLength = 4;
constexpr std::size_t kMaxNameLength = 20;

// Always returns false, so callers can show a refusal and return in one statement.
bool Refuse(Ui& ui, const std::string& text, const std::string& title,
            Icon icon = Icon::Exclamation) {
    ui.Message(text, title, icon);
    return false;
}

bool CheckPassword(Ui& ui, const OperatorEntry& entry, const std::string& defaultPassword) {
    // Only both fields empty gets this message. An empty password with a retyped one fails the
    // match check below, so no empty password passes.
    if (entry.password.empty() && entry.retyped.empty()) {
        return Refuse(ui, Text(0, "Enter and retype a password"), Text(0, "No Password"));
    }
    // An exact, case-sensitive match against the default password; a changed letter case is
    // accepted.
    if (entry.password == defaultPassword) {
        return Refuse(ui,
                      Text(0, "Your entered password ") + defaultPassword +
                          Text(0, " is not allowed. Please use a different password."),
                      Text(0, "Invalid Password"));
    }
    if (entry.password != entry.retyped) {
        return Refuse(ui, Text(0, "Passwords don't match. Enter passwords again."),
                      Text(0, "Re-enter Passwords"));
    }
    return CheckPasswordLength(ui, entry.password, Text(0, "Re-enter Passwords"));
}

bool CheckNewName(Ui& ui, const AccountStore& store, const std::string& name) {
    // Reserved names are refused in any letter case, before the length checks.
    if (IEquals(name, "ADMIN") || IEquals(name, kWorkgroupAccount)) {
        return Refuse(ui, Text(0, "Admin is a special name and cannot be used"),
                      Text(0, "Illegal Name"));
    }
    if (CharCount(name) < kMinNameLength) {
        return Refuse(ui, Text(0, "Name must be at least 4 characters long."),
                      Text(0, "Re-enter Name"));
    }
    if (CharCount(name) > kMaxNameLength) {
        return Refuse(ui, Text(0, "Name must be at most 20 characters long."),
                      Text(0, "Re-enter Name"));
    }
    // The existence check comes last, so a name that breaks a rule is reported for that rule.
    if (store.Exists(name)) {
        return Refuse(ui, Text(0, "An operator with this name exists already."),
                      Text(0, "Re-enter Name"));
    }
    return true;
}

bool ConfirmDelete(Ui& ui) {
    return ui.MsgBox(Text(0, "Are you sure?"), Buttons::YesNoDestroys, Icon::Question,
                     Text(0, "Verify")) == Answer::Yes;
}

}  // namespace

bool CheckPasswordLength(Ui& ui, std::string_view password, const std::string& title) {
    // Only the upper bound is checked: 128 characters pass, 129 are refused. Emptiness is caught
    // by CheckPassword.
    if (CharCount(password) <= kMaxPasswordLength) return true;
    return Refuse(ui, Text(0, "A password is 1 to 128 characters long."), title);
}

bool ConfirmOperatorEntry(AccountStore& store, Ui& ui, OperatorEntryMode mode,
                          const OperatorEntry& typed, const std::string& defaultPassword) {
    // The sign-in trims what is typed: an account with blanks around could never sign in.
    const OperatorEntry entry{std::string(Trim(typed.name)), std::string(Trim(typed.password)),
                              std::string(Trim(typed.retyped))};
    if (!CheckPassword(ui, entry, defaultPassword)) return false;
    // A password change skips the name rules. SetPassword reporting false means there is no such
    // account.
    if (mode == OperatorEntryMode::ChangePassword) {
        if (!store.SetPassword(entry.name, entry.password)) {
            return Refuse(ui, Text(0, "No operator of that name exists."),
                          Text(0, "Operation Failed"));
        }
        ui.Message(Text(0, "Password has been changed successfully."),
                   Text(0, "Change Password Confirmation"), Icon::Information);
        return true;
    }
    if (!CheckNewName(ui, store, entry.name)) return false;
    // The account gets manager rights only in AddManager mode.
    store.AddAccount(entry.name, entry.password, mode == OperatorEntryMode::AddManager);
    return true;
}

bool DeleteManager(AccountStore& store, Ui& ui, const std::optional<std::string>& selected,
                   const std::string& signedInOperator) {
    if (!selected) return Refuse(ui, Text(0, "No manager selected"), Text(0, "No Selection"));
    // Confirmation is asked before the rules, so a confirmed delete can still be refused.
    if (!ConfirmDelete(ui)) return false;
    // The manager who is signed in is compared in any letter case.
    if (IEquals(*selected, signedInOperator)) {
        return Refuse(ui, Text(0, "You can't delete the manager that is currently in use"),
                      Text(0, "Manager is Currently Logged In"));
    }
    // With only one member left in the managers group, that manager cannot be deleted.
    if (store.Members(kManagersGroup).size() <= 1) {
        return Refuse(ui, Text(0, "You can't delete the last manager"),
                      Text(0, "One Manager Minimum"));
    }
    return store.DeleteAccount(*selected);
}

// Unlike DeleteManager, there is no check against the signed-in account or a minimum count.
bool DeleteOperator(AccountStore& store, Ui& ui, const std::optional<std::string>& selected) {
    if (!selected) return Refuse(ui, Text(0, "No operator selected"), Text(0, "No Selection"));
    if (!ConfirmDelete(ui)) return false;
    return store.DeleteAccount(*selected);
}

}  // namespace tessera
