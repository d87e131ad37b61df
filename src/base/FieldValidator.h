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
};

inline constexpr int kNoLimit = -1;

// True when the text is acceptable; otherwise one "Data Entry Error" message has been shown
// (none for a length failure when the label is empty) and the result is false.
bool ValidateField(Ui& ui, std::string_view text, int kind, int minLength, int maxLength,
                   std::string_view label);

// The same check without any message, for code that reports by status number.
bool IsFieldValid(std::string_view text, int kind, int minLength, int maxLength);

// True when the name can be a file name; otherwise message says why.
bool IsValidFileName(std::string name, std::string& message);

}  // namespace tessera
