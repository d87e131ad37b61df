/*
 * Checks typed values in a fixed order: length limits, then UTF-8 well-formedness, then each
 * character against its field kind, and last an '@' check for e-mail fields. FindProblem returns
 * only the first problem it finds. ValidateField shows that problem as a message, IsFieldValid
 * only reports whether there was one, and ValidateUtf8 runs the UTF-8 stage alone. IsValidFileName
 * checks a new facility's name on its own path: device names, control characters, forbidden
 * characters and a leading digit.
 */
#include "base/FieldValidator.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/Texts.h"
#include "platform/TextUtil.h"

namespace tessera {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool IsCompare(char c) { return c == '<' || c == '=' || c == '>' || c == ':'; }
bool IsPrintableAscii(char c) { return c >= ' ' && c <= '~'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// ch is one character as SplitChars yields it, and a size of 1 means a single byte. The hex,
// decimal, compare and phone kinds therefore refuse every multi-byte character. The text kinds
// judge by the first byte or by IsControlChar.
bool IsLegal(int kind, std::string_view ch) {
    const bool ascii = ch.size() == 1;
    const char c = ch.front();
    switch (kind) {
        case kFieldHex:
            return ascii && IsHex(c);
        case kFieldDecimalCompare:
            return ascii && (IsDigit(c) || IsCompare(c));
        case kFieldDecimal:
            return ascii && IsDigit(c);
        case kFieldText:
        case kFieldEmail:
            return c != '\t' && c != '#';
        case kFieldDeviceText:
            return c != '#' && c != ';' && !IsControlChar(ch);
        case kFieldLineText:
            return !IsControlChar(ch);
        case kFieldPhone:
            return ascii && (IsDigit(c) || std::string_view("()-, +").find(c) != std::string_view::npos);
        case kFieldHexCompare:
            return ascii && (IsHex(c) || IsCompare(c));
        case kFieldAlphanumeric:
            if (IsControlChar(ch)) return false;
            // Characters outside printable ASCII pass here. Within printable ASCII only digits and
            // letters pass, so a space or '-' is refused.
            return !ascii || !IsPrintableAscii(c) || IsDigit(c) || IsLetter(c);
        // A kind outside the enumeration accepts every character.
        default:
            return true;
    }
}

std::string IllegalCharacterMessage(int kind, std::string_view ch) {
    switch (kind) {
        case kFieldHex:
            return ", must be 0 thru 9 or A thru F";
        case kFieldDecimalCompare:
            return ", must be decimal <,>,: or =";
        case kFieldDecimal:
            return ",  must be decimal";
        case kFieldText:
            return ", tab and pound sign (#) are not allowed.";
        case kFieldDeviceText:
            return ", semicolon (;), pound sign (#) and control characters are not allowed.";
        case kFieldLineText:
            return Text(0, ", line breaks and other control characters are not allowed.");
        case kFieldEmail:
            return ",  Must be alphanumeric, space or single quote";
        case kFieldPhone:
            return Text(0, ", must be digits, blanks or + ( ) - , such as +44 20 7946 0011");
        case kFieldHexCompare:
            return ", must be decimal <,>,;,: or =";
        // This branch serves kFieldAlphanumeric and unknown kinds and names the refused character:
        // a space is shown as the word "space", and a control character by a description rather
        // than its raw byte.
        default: {
            const std::string shown = ch == " "           ? std::string("space")
                                      : IsControlChar(ch) ? Text(0, "control character")
                                                          : std::string(ch);
            return ",  Must be alphanumeric," + std::string("(") + shown + ") " + "is not allowed";
        }
    }
}

// Picks the singular only for a count of 1. For example, count 1 gives "1 character long." and
// count 8 gives "8 characters long."
std::string WithCharacterCount(std::string message, int count) {
    ReplaceAll(message, " character(s) long.",
               count == 1 ? " character long." : " characters long.");
    return message;
}

// The length message, or empty when the length is acceptable.
std::string LengthProblem(std::string_view text, int minLength, int maxLength,
                          std::string_view label) {
    const auto length = static_cast<long>(CharCount(text));
    // A limit equal to kNoLimit disables that bound. With a minimum of 4 and kNoLimit as the
    // maximum, any length of 4 or more passes.
    const bool tooShort = minLength != kNoLimit && length < minLength;
    const bool tooLong = maxLength != kNoLimit && length > maxLength;
    if (!tooShort && !tooLong) return {};
    const std::string name(label);
    // Equal limits give one exact-length message whichever bound failed. With both limits at 6 and
    // 4 characters typed, the message reads "must be 6 characters long."
    if (minLength == maxLength) {
        return WithCharacterCount(
            name + " must be " + std::to_string(minLength) + " character(s) long.", minLength);
    }
    if (tooShort) {
        return WithCharacterCount(
            name + " must be at least " + std::to_string(minLength) + " character(s) long.",
            minLength);
    }
    return WithCharacterCount(
        name + "  can't be more than " + std::to_string(maxLength) + " character(s) long.",
        maxLength);
}

std::string NotUtf8Message(std::string_view label) {
    return "Illegal characters in " + std::string(label) +
           Text(0, ", the text is not valid UTF-8.");
}

struct FieldProblem {
    std::string message;
    bool length = false;
};

std::optional<FieldProblem> FindProblem(std::string_view text, int kind, int minLength,
                                        int maxLength, std::string_view label) {
    // Length is checked first, and the result is flagged as a length problem so ValidateField can
    // stay silent when the label is empty.
    if (std::string problem = LengthProblem(text, minLength, maxLength, label); !problem.empty()) {
        return FieldProblem{std::move(problem), true};
    }
    // Broken bytes would reach the locks' files, reports and the store.
    if (!IsWellFormedUtf8(text)) return FieldProblem{NotUtf8Message(label)};
    // The scan stops at the first illegal character, and only that character is named in the
    // message.
    for (std::string_view ch : SplitChars(text)) {
        if (!IsLegal(kind, ch)) {
            return FieldProblem{"Illegal characters in " + std::string(label) +
                                IllegalCharacterMessage(kind, ch)};
        }
    }
    // Empty e-mail text passes. Non-empty text without '@' is refused, but only after all of its
    // characters have passed.
    if (kind == kFieldEmail && !text.empty() && text.find('@') == std::string_view::npos) {
        return FieldProblem{std::string("eMail address must have an ") + "@"};
    }
    return std::nullopt;
}

}  // namespace

bool ValidateField(Ui& ui, std::string_view text, int kind, int minLength, int maxLength,
                   std::string_view label) {
    const auto problem = FindProblem(text, kind, minLength, maxLength, label);
    if (!problem) return true;
    // With an empty label only a length failure stays silent; character and UTF-8 failures are
    // still shown.
    if (!(problem->length && label.empty())) {
        ui.Message(problem->message, Text(0, "Data Entry Error"), Icon::Exclamation);
    }
    return false;
}

bool ValidateUtf8(Ui& ui, std::string_view text, std::string_view label) {
    if (IsWellFormedUtf8(text)) return true;
    ui.Message(NotUtf8Message(label), Text(0, "Data Entry Error"), Icon::Exclamation);
    return false;
}

bool IsFieldValid(std::string_view text, int kind, int minLength, int maxLength) {
    return !FindProblem(text, kind, minLength, maxLength, "").has_value();
}

bool IsValidFileName(std::string name, std::string& message) {
    static const std::array<std::string_view, 23> kDeviceNames{
        "CLOCK$", "AUX",  "CON",  "NUL",  "PRN",  "COM1", "COM2", "COM3",
        "COM4",   "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2",
        "LPT3",   "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
    // What the "Invalid Name" message lists, and ";".
    static constexpr std::string_view kIllegal = "*/:;<>?\\|#\"().";
    // Doubled backslashes collapse to one before the checks. Any backslash left is then refused
    // through kIllegal.
    ReplaceAll(name, "\\\\", "\\");
    for (std::string_view device : kDeviceNames) {
        // Device names match the whole name without regard to case. "con" is refused here;
        // "CON.txt" passes this loop but is refused later for its '.'.
        if (IEquals(name, device)) {
            message = "\"" + name + "\" " + Text(0, "is a device name and cannot be a file name.");
            return false;
        }
    }
    // Names that would point at another folder, or be cut short, are refused as well.
    const bool control = std::any_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < ' ' || c == 0x7F;
    });
    // The empty-name test must come before the digit check, because that check reads front().
    if (name.empty() || name == "." || name == ".." || control || !IsWellFormedUtf8(name)) {
        message = Text(0, "The name cannot be used as a file name.");
        return false;
    }
    // The message names the first forbidden character found, so "a.b" reports '.'.
    if (const auto pos = name.find_first_of(kIllegal); pos != std::string::npos) {
        message = Text(0, "A file name cannot contain the character ") + name[pos];
        return false;
    }
    if (name.front() >= '0' && name.front() <= '9') {
        message = Text(0, "A file name cannot begin with a digit.");
        return false;
    }
    return true;
}

}  // namespace tessera
