/*
 * Stores a Vantor terminal's setup as one fixed 73-digit text and reads and writes named settings
 * as decimal fields inside it. The settings table fixes each field's 1-based position, width and
 * highest value; a choice setting is one digit whose highest value is the index of its last
 * choice. Parse accepts a text only when every field is in range, and Set and SetAll refuse any
 * value out of range. As a result, every text a TerminalSetup holds keeps its fields as parsable
 * digits. The date-time field at positions 7 to 17 is not a setting and is handled on its own.
 */
#include "model/TerminalSetup.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>

#include "base/Texts.h"
#include "catalog/TerminalSpec.h"

namespace tessera {
namespace {

using Choices = std::span<const std::string_view>;

constexpr std::string_view kNoYes[] = {"No", "Yes"};
constexpr std::string_view kKeys[] = {"None", "Functions Keys Only", "Number Keys Only",
                                      "Function and Number"};
constexpr std::string_view kOfflineModes[] = {"Check System Code", "Check User Record",
                                              "Blocked"};
constexpr std::string_view kOfflineZones[] = {"No Time Zone", "Weekly Repeating", "One Week"};
constexpr std::string_view kContacts[] = {"Ignore", "Normally Open", "Normally Closed"};
constexpr std::string_view kDateFormats[] = {"dd.mm.yy", "yy/mm/dd", "yyyy/mm/dd", "mm-dd-yyyy",
                                             "mm/dd/yyyy"};
constexpr std::string_view kTimeFormats[] = {"hh:mm (24 hour)", "hh:mm am/pm"};

// One digit from 0 to the last choice's index; for example, the four key choices give a range of 0
// to 3.
constexpr TerminalSetting Choice(std::string_view name, int first, Choices choices,
                                 bool addressWide = false) {
    return {name, first, 1, static_cast<std::int64_t>(choices.size()) - 1, choices, addressWide};
}

// In every number setting the highest value fits the width, so WriteDigits never needs more digits
// than the field has.
constexpr TerminalSetting Number(std::string_view name, int first, int width, std::int64_t high,
                                 bool addressWide = false) {
    return {name, first, width, high, {}, addressWide};
}

constexpr std::int64_t k16Bit = 65535;

// Where each setting is held; docs/terminal-setup.md gives the same map.
constexpr std::array kSettings{
    Number("Card Decode Program Number", 3, 4, 9999),
    Choice("Keys Enabled", 18, kKeys),
    Number("Length of PINs", 45, 2, 99),
    Number("Number of User Records", 47, 7, 9999999),
    Choice("Offline Mode Remote", 19, kOfflineModes),
    Choice("Offline Mode Master", 20, kOfflineModes),
    Choice("Offline Time Zone", 31, kOfflineZones),
    Choice("Rex Contact", 42, kContacts),
    Choice("Door Status Contact", 60, kContacts),
    Choice("Beep On Positive Read", 1, kNoYes),
    Choice("Beep On Read", 2, kNoYes),
    Number("Language", 72, 2, 99, true),
    Choice("Date Format", 54, kDateFormats, true),
    Choice("Time Format", 55, kTimeFormats, true),
    Number("Re-lock Time in Seconds", 43, 2, 99),
    Number("Door Shunt in Seconds", 21, 5, 99999),
    Number("System Code", 32, 10, k16Bit),
    Number("Reader Address", 56, 4, 254),
};

// Ties kUserRecordsSetting to the table order: reordering the table without updating the index
// stops compilation.
static_assert(kSettings[kUserRecordsSetting].name == "Number of User Records");

constexpr int kDateTimeFirst = 7;
constexpr int kDateTimeWidth = 11;

// The field must parse completely. For example, Reader Address at 56 with width 4 reads characters
// 56 to 59, so "0012" gives 12. Any non-digit inside the field gives nullopt.
std::optional<std::int64_t> Digits(std::string_view text, int first, int width) {
    const std::string_view field = text.substr(static_cast<std::size_t>(first - 1),
                                               static_cast<std::size_t>(width));
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

// Pads on the left with zeros to the width; for example, 7 in width 4 becomes "0007". The text's
// length stays 73.
void WriteDigits(std::string& text, int first, int width, std::int64_t value) {
    std::string digits = std::to_string(value);
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    text.replace(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(width), digits);
}

// Zero is the lowest value of every setting; negative values are refused.
bool InRange(const TerminalSetting& setting, std::int64_t value) {
    return value >= 0 && value <= setting.high;
}

}  // namespace

std::span<const TerminalSetting> TerminalSettings() { return kSettings; }

std::size_t TerminalSettingIndex(std::string_view name) {
    const auto found = std::find_if(kSettings.begin(), kSettings.end(),
                                    [name](const TerminalSetting& s) { return s.name == name; });
    // An unknown name is a programming error rather than bad input, so it throws instead of
    // returning a sentinel index.
    if (found == kSettings.end()) throw std::logic_error("no terminal setting " + std::string(name));
    return static_cast<std::size_t>(found - kSettings.begin());
}

TerminalSetup::TerminalSetup() : text_(kDefaultTerminalSetup) {}

std::optional<TerminalSetup> TerminalSetup::Parse(std::string_view text, std::string& error) {
    // Length and digits are checked first, so each later Digits call succeeds and can be
    // dereferenced.
    if (text.size() != kTerminalSetupLength ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        error = tessera::Text(0, "The terminal setup must be 73 digits");
        return std::nullopt;
    }
    // Settings are checked in table order, and only the first one out of range is named. The
    // date-time field is not checked, so any 11 digits pass.
    for (const TerminalSetting& setting : kSettings) {
        if (!InRange(setting, *Digits(text, setting.first, setting.width))) {
            error = tessera::Text(0, "The terminal setup holds an invalid ") + std::string(setting.name);
            return std::nullopt;
        }
    }
    return TerminalSetup(std::string(text));
}

std::int64_t TerminalSetup::Value(std::size_t setting) const {
    // Dereferencing here relies on every stored text being all digits.
    return *Digits(text_, kSettings.at(setting).first, kSettings.at(setting).width);
}

bool TerminalSetup::Set(std::size_t setting, std::int64_t value) {
    const TerminalSetting& field = kSettings.at(setting);
    if (!InRange(field, value)) return false;
    WriteDigits(text_, field.first, field.width, value);
    return true;
}

bool TerminalSetup::SetAll(const std::vector<std::int64_t>& values) {
    if (values.size() != kSettings.size()) return false;
    // The values are written to a copy, so a failure at any index leaves this setup exactly as it
    // was.
    TerminalSetup changed = *this;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!changed.Set(i, values[i])) return false;
    }
    *this = changed;
    return true;
}

std::vector<std::int64_t> TerminalSetup::Values() const {
    std::vector<std::int64_t> values;
    // Returned in table order, the same order SetAll expects, so Values then SetAll round-trips.
    for (std::size_t i = 0; i < kSettings.size(); ++i) values.push_back(Value(i));
    return values;
}

std::int64_t TerminalSetup::DateTime() const {
    return *Digits(text_, kDateTimeFirst, kDateTimeWidth);
}

void TerminalSetup::SetDateTime(std::int64_t seconds) {
    // The clamp keeps the value within 11 digits: a negative value becomes 0, and anything above
    // 99999999999 becomes that maximum.
    WriteDigits(text_, kDateTimeFirst, kDateTimeWidth, 
                 std::clamp<std::int64_t>(seconds, 0, 99999999999));
}

}  // namespace tessera
