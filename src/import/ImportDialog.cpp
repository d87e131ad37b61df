/*
 * Validates the import dialog's settings one at a time. Each Check function returns the accepted
 * value or true; otherwise it shows a message through ui and returns nullopt or false. The typed
 * delimiter and the one read from a stored layout share IsLegalDelimiter, so both meet the same
 * rule. CheckReadyToImport runs last. It refuses a Palmgate column unless the function is normal
 * or pass-through, then requires a regular file that an ifstream can open.
 */
#include "import/ImportDialog.h"

#include <fstream>

#include "base/Texts.h"
#include "catalog/FunctionTypes.h"
#include "import/ImportLayout.h"
#include "model/PinRules.h"
#include "platform/TextUtil.h"
#include "platform/Ui.h"

namespace tessera {
namespace {

// Each digit of a generated PIN multiplies the number of possible PINs by this base (see
// PinsPossibleText).
constexpr int kPinDigitsBase = 5;

// Codes outside 0 to 255 are refused before the cast, so the conversion to char never sees a wider
// value. Of the rest, only ASCII letters, digits and the apostrophe are refused; control codes and
// codes above 127 pass. For example 44 passes and 65 ('A') fails.
bool IsLegalDelimiter(int code) {
    if (code < 0 || code > 255) return false;
    const char c = static_cast<char>(code);
    const bool alphanumeric =
        (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return !alphanumeric && c != '\'';
}

}  // namespace

std::optional<int> CheckDelimiterCode(Ui& ui, const std::string& text) {
    // Surrounding spaces are trimmed first; text ParseInteger rejects gets the same message as an
    // out-of-range code.
    const auto code = ParseInteger<int>(Trim(text));
    if (code && IsLegalDelimiter(*code)) return *code;
    ui.Message(Text(0,
                    "ASCII delimiter must be a numeric value between 0 and 255.  The Character "
                    "this ASCII value represents cannot be alphanumeric or the apostrophe"),
               Text(0, "Invalid Input"), Icon::Exclamation);
    return std::nullopt;
}

bool CheckLayoutDelimiter(Ui& ui, int code) {
    if (IsLegalDelimiter(code)) return true;
    ui.Message(Text(0, "Reset delimiter to legal value"), Text(0, "Invalid Setting"),
               Icon::Exclamation);
    return false;
}

std::optional<int> CheckLinesToSkip(Ui& ui, const std::string& text) {
    const auto lines = ParseInteger<int>(Trim(text));
    // Zero is accepted and skips nothing; a negative count or non-numeric text is refused.
    if (lines && *lines >= 0) return *lines;
    ui.Message(Text(0, "Enter a number"), Text(0, "Invalid Input"), Icon::Exclamation);
    return std::nullopt;
}

std::string PinsPossibleText(std::optional<int> digits) {
    // With digits 4 the loop multiplies 1 by 5 four times, giving "(625 PINs possible)"; with no
    // choice the count stays 0. long long holds larger products than int.
    long long possible = 0;
    if (digits) {
        possible = 1;
        for (int digit = 0; digit < *digits; ++digit) possible *= kPinDigitsBase;
    }
    return "(" + std::to_string(possible) + Text(0, " PINs possible)");
}

bool CheckLayoutPinDigits(Ui& ui, const ImportLayout& layout) {
    const int digits = layout.PinDigits;
    // 0 means the layout generates no PIN, so it is accepted whatever the PIN length limits are.
    if (digits == 0 || (digits >= kMinPinLength && digits <= kMaxPinLength)) return true;
    ui.Message(Text(0, "The layout ") + layout.Name + Text(0, " asks for PINs of ") +
                   std::to_string(digits) + Text(0, " digits, but a PIN has ") +
                   std::to_string(kMinPinLength) + Text(0, " to ") + std::to_string(kMaxPinLength) +
                   Text(0, " digits"),
               Text(0, "Import Cancelled"), Icon::Exclamation);
    return false;
}

bool CheckLayoutFunction(Ui& ui, const ImportLayout& layout) {
    const std::int32_t code = layout.DefaultFunction;
    const clsFunctionTypes functions;
    // The code must be positive, no larger than kAllFunctionsMask, and have a non-empty name in
    // clsFunctionTypes. The range test runs before the narrowing cast to int16_t.
    if (code > 0 && code <= kAllFunctionsMask &&
        !functions.GetName(static_cast<std::int16_t>(code)).empty()) {
        return true;
    }
    ui.Message(Text(0, "The layout ") + layout.Name +
                   Text(0, " asks for credentials of function ") + std::to_string(code) +
                   Text(0, ", but there is no such function"),
               Text(0, "Import Cancelled"), Icon::Exclamation);
    return false;
}

bool CheckHasColumns(Ui& ui, const ImportLayout& layout) {
    if (!layout.Columns.empty()) return true;
    ui.Message(Text(0,
                    "You must select at least one field to import by moving field names from the "
                    "list on the left to the list on the right"),
               Text(0, "Invalid Setting Found"), Icon::Exclamation);
    return false;
}

bool CheckReadyToImport(Ui& ui, const ImportLayout& layout, const std::filesystem::path& file) {
    // The function rule applies only when the layout holds a Palmgate column.
    const bool handFunctionOk =
        layout.DefaultFunction == kFnNormal || layout.DefaultFunction == kFnPassThru;
    if (layout.ColumnOf(ImportField::Palmgate) && !handFunctionOk) {
        ui.Message(Text(0,
                        "Function must be set to 'Normal' or 'Pass Through' when importing "
                        "Palmgates"),
                   Text(0, "Invalid Setting"), Icon::Exclamation);
        return false;
    }
    std::error_code error;
    // The error_code overload keeps is_regular_file from throwing, so a missing file just counts
    // as not regular. The ifstream test then refuses a file that exists but cannot be opened.
    if (std::filesystem::is_regular_file(file, error) && std::ifstream(file).good()) return true;
    ui.Message(Text(0, "The import file specified is invalid or cannot be opened"),
               Text(0, "Invalid Import File Specified"), Icon::Exclamation);
    return false;
}

}  // namespace tessera
