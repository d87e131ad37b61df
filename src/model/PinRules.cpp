/*
 * Checks typed PINs, draws random ones and lists stored PINs that conflict, all against the PINs
 * read through GetPinValues. Each side is put into one comparable form and tested with
 * PinsConflict, skipping the credential's own CredUID; that form is the reversed keypad form when
 * the facility uses six-button keypads. The full check finds conflicting pairs by sorting reversed
 * forms. It then reads owners only for the CredUIDs involved and matches each record back to its
 * PIN by position.
 */
#include "model/PinRules.h"

#include <algorithm>
#include <random>

#include "base/FieldValidator.h"
#include "base/Texts.h"
#include "platform/TextUtil.h"
#include "platform/Ui.h"
#include "store/CredentialQueries.h"
#include "store/CredentialRecords.h"
#include "store/DBConnection.h"
#include "store/PersonName.h"

namespace tessera {
namespace {

// Candidates GeneratePin draws before it gives up; each one reads the stored PINs again through
// IsPinUnique.
constexpr int kGenerationAttempts = 101;

bool SixButtonKeypads(const clsDBConnection& connection) {
    return connection.Facility().SixDigitKeypadInUse;
}

// The form two PINs are compared in.
std::string Comparable(const std::string& PIN, bool keypad) {
    // Keypad forms are reversed, so PinsConflict's trailing test matches PINs whose buttons begin
    // alike: 13 gives 21 and 1397 gives 4521, which ends with 21, so the two conflict.
    return keypad ? KeypadForm(PIN) : PIN;
}

// The CredUIDs of the PINs in the pairs, ascending, each once.
std::vector<std::int32_t> IDsInPairs(
    const std::vector<PinValue>& pins,
    const std::vector<std::pair<std::size_t, std::size_t>>& pairs) {
    // Sorted and each once, because FindPinConflicts finds a PIN's record at the position of its
    // CredUID in this list through lower_bound.
    std::vector<std::int32_t> IDs;
    for (const auto& [first, second] : pairs)
        IDs.insert(IDs.end(), {pins[first].ID, pins[second].ID});
    std::sort(IDs.begin(), IDs.end());
    IDs.erase(std::unique(IDs.begin(), IDs.end()), IDs.end());
    return IDs;
}

}  // namespace

std::string KeypadButtons(std::string_view PIN) {
    std::string buttons;
    for (char c : PIN) {
        // Digits pair onto five buttons by (c - '1') / 2: 1 and 2 give 1, 3 and 4 give 2, 9 gives
        // 5, and 0 joins it on 5.
        if (c >= '1' && c <= '9') buttons += static_cast<char>('1' + (c - '1') / 2);
        if (c == '0') buttons += '5';
    }
    return buttons;
}

std::string KeypadForm(std::string_view PIN) {
    std::string buttons = KeypadButtons(PIN);
    std::reverse(buttons.begin(), buttons.end());
    return buttons;
}

bool PinsConflict(std::string_view first, std::string_view second) {
    if (first.empty() || second.empty()) return false;
    const auto a = ParseInteger<std::uint64_t>(first);
    if (a && a == ParseInteger<std::uint64_t>(second)) return true;
    // With equal lengths first counts as the shorter, so ends_with then means equality: 482 and
    // 91482 conflict, but 482 and 4821 do not.
    const std::string_view shorter = first.size() <= second.size() ? first : second;
    const std::string_view longer = first.size() <= second.size() ? second : first;
    return longer.ends_with(shorter);
}

bool IsValidPinForm(std::string_view PIN) {
    return IsFieldValid(PIN, kFieldDecimal, kMinPinLength, kMaxPinLength) && PIN.front() != '0';
}

bool IsPinUnique(clsDBConnection& connection, const std::string& PIN, std::int32_t OwnCredUID) {
    // Refused before any read, so these candidates never cost a query.
    if (PIN.empty() || PIN.front() == '0') return false;
    std::vector<PinValue> pins;
    // A PIN list that cannot be read counts as a conflict, so CheckPinEntry refuses the PIN and
    // GeneratePin keeps drawing.
    if (GetPinValues(connection, pins) != kSuccess) return false;
    const bool keypad = SixButtonKeypads(connection);
    const std::string candidate = Comparable(PIN, keypad);
    return std::none_of(pins.begin(), pins.end(), [&](const PinValue& stored) {
        return stored.ID != OwnCredUID && PinsConflict(candidate, Comparable(stored.Value, keypad));
    });
}

bool CheckPinForm(Ui& ui, const std::string& PIN) {
    if (!ValidateField(ui, PIN, kFieldDecimal, kMinPinLength, kMaxPinLength, "PIN")) return false;
    if (PIN.front() == '0') {
        ui.Message(Text(0, "Invalid PIN, check help file for rules concerning PINs"),
                   Text(0, "Invalid Input"), Icon::Exclamation);
        return false;
    }
    return true;
}

bool CheckPinEntry(Ui& ui, clsDBConnection& connection, const std::string& PIN,
                   std::int32_t OwnCredUID) {
    if (!CheckPinForm(ui, PIN)) return false;
    if (!IsPinUnique(connection, PIN, OwnCredUID)) {
        ui.Message(
            Text(0, "PIN conflicts with an existing PIN, please change PIN value or cancel."),
            Text(0, "Duplicate Value Found"), Icon::Exclamation);
        return false;
    }
    return true;
}

DigitSource RandomDigits() {
    // Each draw seeds a fresh mt19937 from random_device, so no generator state is kept between
    // calls.
    return [](int low, int high) {
        std::random_device seed;
        std::mt19937 generator(seed());
        return std::uniform_int_distribution<int>(low, high)(generator);
    };
}

std::string RandomPinCandidate(int length, const DigitSource& digits) {
    // The first digit is drawn from 1 to 9 because IsPinUnique rejects a leading 0 outright; a
    // length below 2 still yields this one digit.
    std::string candidate(1, static_cast<char>('0' + digits(1, 9)));
    while (static_cast<int>(candidate.size()) < length) {
        candidate += static_cast<char>('0' + digits(0, 9));
    }
    return candidate;
}

std::optional<std::string> GeneratePin(Ui& ui, clsDBConnection& connection, std::int32_t OwnCredUID,
                                       const DigitSource& digits) {
    const int length = connection.Facility().AutoPinGenerationDigits;
    for (int attempt = 0; attempt < kGenerationAttempts; ++attempt) {
        const std::string candidate = RandomPinCandidate(length, digits);
        // OwnCredUID is passed on, so the credential's current PIN does not block a candidate
        // equal to it.
        if (IsPinUnique(connection, candidate, OwnCredUID)) return candidate;
    }
    ui.Message(
        Text(
            0,
            "100 randomly generated pins have not yielded one that is not in use. Retry by double clicking again."),
        Text(0, "Unable to find unused PIN/Code"), Icon::Exclamation);
    return std::nullopt;
}

std::vector<std::pair<std::size_t, std::size_t>> ConflictingPairs(
    const std::vector<std::string>& forms) {
    std::vector<std::pair<std::string, std::size_t>> reversed;
    for (std::size_t i = 0; i < forms.size(); ++i) {
        // Empty forms are left out and pair with nothing, as in PinsConflict.
        if (!forms[i].empty())
            reversed.emplace_back(std::string(forms[i].rbegin(), forms[i].rend()), i);
    }
    // Reversing turns a trailing match into a shared prefix. For example, 482 (index 0), 91482 (1)
    // and 77 (2) become 284, 28419 and 77. They sort as 284, 28419, 77 and give the single pair
    // (0, 1).
    std::sort(reversed.begin(), reversed.end());
    // Everything starting with a form follows it directly; an equal form with a lower index sits
    // before it and has already paired with it.
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (auto shorter = reversed.begin(); shorter != reversed.end(); ++shorter) {
        for (auto longer = shorter + 1;
             longer != reversed.end() && longer->first.starts_with(shorter->first); ++longer) {
            pairs.push_back(std::minmax(shorter->second, longer->second));
        }
    }
    // Orders the result by the input indexes rather than by the sorted reversed forms.
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// Only the PINs in a conflict are read with their owners.
Status FindPinConflicts(clsDBConnection& connection, std::vector<PinConflict>& conflicts) {
    std::vector<PinValue> pins;
    if (const Status read = GetPinValues(connection, pins); read != kSuccess) return read;
    const bool keypad = SixButtonKeypads(connection);
    std::vector<std::string> forms;
    forms.reserve(pins.size());
    for (const PinValue& pin : pins) forms.push_back(Comparable(pin.Value, keypad));
    const auto pairs = ConflictingPairs(forms);
    const std::vector<std::int32_t> IDs = IDsInPairs(pins, pairs);
    std::vector<CredentialRecord> records;
    // Either read's failure is returned with conflicts untouched, since conflicts is cleared only
    // after both reads succeed.
    if (const Status read = GetPinsWithOwners(connection, IDs, records); read != kSuccess)
        return read;
    const auto recordOf = [&](std::size_t pin) -> const CredentialRecord& {
        // Takes the record at the index of the PIN's CredUID in the sorted IDs, so records is read
        // as lying in that same order.
        return records[std::lower_bound(IDs.begin(), IDs.end(), pins[pin].ID) - IDs.begin()];
    };
    conflicts.clear();
    conflicts.reserve(pairs.size());
    for (const auto& [first, second] : pairs)
        conflicts.push_back({recordOf(first), recordOf(second)});
    return kSuccess;
}

std::string DescribePin(const CredentialRecord& pin) {
    return pin.Value + " (" +
           PersonDisplayName(pin.OwnersLastName, pin.OwnersFirstName, pin.OwnersMiddleInitial) +
           ")";
}

void ShowPinConflicts(clsDBConnection& connection, Ui& ui) {
    const std::string title = Text(0, "Check For Duplicate PINs");
    std::vector<PinConflict> conflicts;
    if (const Status status = FindPinConflicts(connection, conflicts); status != kSuccess) {
        ui.Message(ErrorText(status), title, Icon::Critical);
        return;
    }
    if (conflicts.empty()) {
        ui.Message(Text(0, "No conflicting PINs were found."), title, Icon::Information);
        return;
    }
    std::string text = Text(0, "These PINs conflict with each other:");
    // One line per pair, each PIN shown with its owner's name by DescribePin.
    for (const PinConflict& conflict : conflicts)
        text += "\r\n" + DescribePin(conflict.first) + " - " + DescribePin(conflict.second);
    ui.Message(text, title, Icon::Exclamation);
}

}  // namespace tessera
