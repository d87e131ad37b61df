#pragma once
// Checks of typed values: length limits and the characters each kind of field allows.

#include <string>
#include <string_view>

#include "platform/Ui.h"

namespace tessera {

enum FieldKind : int {
    kFieldHex = 0,
    kFieldDecimalCompare = 1,
    kFieldDecimal = 2,
    kFieldText = 3,
    kFieldEmail = 4,
    kFieldPhone = 5,
    kFieldHexCompare = 6,
    kFieldAlphanumeric = 7,
    // Text that reaches the locks' files (names of people, groups and doors), where ";"
    // separates the fields: text without the separator and without control characters.
    kFieldDeviceText = 8,
    // Names shown one to a line in lists, reports and exported rows (holidays, auto-unlocks,
    // time zones): any text without control characters, which would break those lines.
    kFieldLineText = 9,
};

inline constexpr int kNoLimit = -1;

// True when the text is acceptable; otherwise one "Data Entry Error" message has been shown
// (none for a length failure when the label is empty) and the result is false. Text that is not
// valid UTF-8 is refused for every kind.
bool ValidateField(Ui& ui, std::string_view text, int kind, int minLength, int maxLength,
                   std::string_view label);

// The same check without any message, for code that reports by status number.
bool IsFieldValid(std::string_view text, int kind, int minLength, int maxLength);

// True when the text is valid UTF-8; otherwise the "Data Entry Error" message naming the label
// has been shown.
bool ValidateUtf8(Ui& ui, std::string_view text, std::string_view label);

// True when the name can be the name of a new facility file; otherwise message says why. It
// refuses everything the "Invalid Name" message lists. Facilities already installed under a
// name refused here still open: opening does not check the name.
bool IsValidFileName(std::string name, std::string& message);

}  // namespace tessera
