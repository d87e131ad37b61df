#pragma once
// The import dialog's rules, shared by the desktop window and the command line: each check
// tells the person through ui why a setting is refused.

#include <filesystem>
#include <optional>
#include <string>

namespace tessera {

class Ui;
struct ImportLayout;

// The delimiter typed as a character code: 0 to 255, and not a letter, a digit or "'".
std::optional<int> CheckDelimiterCode(Ui& ui, const std::string& text);
// Building a layout with a delimiter that is not a legal code.
bool CheckLayoutDelimiter(Ui& ui, int code);
std::optional<int> CheckLinesToSkip(Ui& ui, const std::string& text);
// "(5^digits PINs possible)"; "(0 PINs possible)" without a choice.
std::string PinsPossibleText(std::optional<int> digits);
// A layout generates no PIN (0 digits) or PINs of a length the PIN rules allow.
bool CheckLayoutPinDigits(Ui& ui, const ImportLayout& layout);
// The layout's credential function is one of the program's functions.
bool CheckLayoutFunction(Ui& ui, const ImportLayout& layout);
// Saving a layout needs at least one column.
bool CheckHasColumns(Ui& ui, const ImportLayout& layout);
// "&Import": the hand credential function rule and a file that can be opened.
bool CheckReadyToImport(Ui& ui, const ImportLayout& layout, const std::filesystem::path& file);

}  // namespace tessera
