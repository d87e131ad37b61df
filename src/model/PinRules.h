#pragma once
// The PIN rules: 3 to 8 digits without a leading zero, and no PIN that another PIN would open
// the same door with (equal, or the trailing digits of a longer one).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Errors.h"
#include "store/CredentialRecords.h"

namespace tessera {

class clsDBConnection;
class Ui;

inline constexpr int kMinPinLength = 3;
inline constexpr int kMaxPinLength = 8;

// The buttons pressed for the PIN on a six-button keypad ("1"/"2" -> "1" ... "9"/"0" -> "5"),
// other characters dropped: 1397 gives 1254.
std::string KeypadButtons(std::string_view PIN);
// The keypad buttons reversed, the form PINs are compared in: 1397 gives 4521.
std::string KeypadForm(std::string_view PIN);

// Equal numeric values, or the shorter equal to the trailing characters of the longer.
// An empty PIN conflicts with nothing.
bool PinsConflict(std::string_view first, std::string_view second);

// 3 to 8 decimal digits, the first not "0".
bool IsValidPinForm(std::string_view PIN);

// Whether no other stored PIN conflicts with the candidate; empty and "0"-leading candidates
// are never unique. With six-button keypads in use both sides are compared in keypad form.
bool IsPinUnique(clsDBConnection& connection, const std::string& PIN, std::int32_t OwnCredUID);

// The digits rules of a typed PIN, with their messages; also for the PIN that goes with a card
// or key, which reaches the door files' PIN field.
bool CheckPinForm(Ui& ui, const std::string& PIN);
// The PIN dialog's checks, each refusal told through ui.
bool CheckPinEntry(Ui& ui, clsDBConnection& connection, const std::string& PIN,
                   std::int32_t OwnCredUID);

// Draws a whole number from low to high, both included.
using DigitSource = std::function<int(int low, int high)>;
DigitSource RandomDigits();

// A PIN candidate of the given length: first digit 1 to 9, the others 0 to 9.
std::string RandomPinCandidate(int length, const DigitSource& digits);

// A unique PIN of the facility's AutoPinGenerationDigits digits, first digit 1 to 9; nullopt,
// after telling the person, when 101 candidates were all in use.
std::optional<std::string> GeneratePin(Ui& ui, clsDBConnection& connection, std::int32_t OwnCredUID,
                                       const DigitSource& digits);

struct PinConflict {
    CredentialRecord first;
    CredentialRecord second;
};

// Every pair of forms that PinsConflict, as index pairs (lower first) in ascending order; found
// through the reversed forms in sorted order, where a conflict is a shared prefix.
std::vector<std::pair<std::size_t, std::size_t>> ConflictingPairs(
    const std::vector<std::string>& forms);

// Every pair of stored PINs that conflict, in CredUID order.
Status FindPinConflicts(clsDBConnection& connection, std::vector<PinConflict>& conflicts);

// "4821 (Hopper, Grace)".
std::string DescribePin(const CredentialRecord& pin);
// The main window's check: one message listing the conflicting pairs, or saying there are none.
void ShowPinConflicts(clsDBConnection& connection, Ui& ui);

}  // namespace tessera
