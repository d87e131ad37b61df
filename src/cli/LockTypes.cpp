/*
 * Translates between what a user types and the numeric codes and bitmasks of the lock catalogue. A
 * lock type is either a one- or two-digit code in the valid range or a name that matches, after
 * normalising, a catalogue or local name. ParseLockType turns zero or several matches into refusal
 * text that lists the choices. Credential types and holiday modes map names to bits through fixed
 * tables, in both directions, and function names come from bit positions in clsFunctionTypes.
 * LockTypesTable puts these together in one row per valid code.
 */
#include "cli/LockTypes.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "base/Texts.h"
#include "catalog/DeviceSpecFactory.h"
#include "catalog/FunctionTypes.h"
#include "platform/TextUtil.h"

namespace tessera::cli {
namespace {

// One bit per name: "pin,card" parses to 1|8 = 9, and CredentialTypeNames(9) names pin and card in
// this table's order.
const std::pair<const char*, std::int32_t> kCredentialNames[] = {
    {"pin", 1}, {"ibutton", 2}, {"tarnex", 4}, {"card", 8}, {"hid", 16}, {"hand", 32}, {"key", 64}};

const std::pair<const char*, std::int32_t> kHolidayModes[] = {
    {"passage", 1}, {"secure", 2}, {"lockout", 4}};

// Names each table entry whose bit is set in the mask; set bits not in the table are dropped, so
// 128 gives no names.
template <typename Names>
std::string NamesOfMask(const Names& names, std::int32_t mask) {
    std::vector<std::string> found;
    for (const auto& [name, bit] : names) {
        if (mask & bit) found.emplace_back(name);
    }
    return NameList(found);
}

// Codes 1 to 14, except kUnassigned, are the only lock types accepted and listed.
bool IsTypeCode(std::int32_t code) { return code >= 1 && code <= 14 && code != kUnassigned; }

// A name as it is compared: "DV-900", "dv900" and "DV 900" are the same name.
std::string LettersAndDigits(const std::string& name) {
    std::string kept;
    for (const char c : name) {
        // Upper-cased as well, so "dv-900" becomes "DV900".
        if (std::isalnum(static_cast<unsigned char>(c)))
            kept += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return kept;
}

}  // namespace

std::vector<std::int32_t> LockTypesNamed(const std::string& text, const clsDeviceTypes& types) {
    // One or two digits are taken as a code: "7" gives {7}, "15" gives nothing. Three or more
    // digits fall through to name matching.
    if (IsAllDigits(text) && !text.empty() && text.size() <= 2) {
        const int code = std::stoi(text);
        if (IsTypeCode(code)) return {code};
        return {};
    }
    const std::string wanted = LettersAndDigits(text);
    std::vector<std::int32_t> named;
    // Codes outside IsTypeCode never match, and a text with no letters or digits matches nothing.
    // A code that matches both of its names is still added once.
    for (std::int32_t code = 1; code <= types.Count(); ++code) {
        if (!IsTypeCode(code) || wanted.empty()) continue;
        if (wanted == LettersAndDigits(types.GetName(code)) ||
            wanted == LettersAndDigits(types.GetLocalName(code)))
            named.push_back(code);
    }
    return named;
}

std::int32_t ParseLockType(const std::string& text, const clsDeviceTypes& types,
                           std::string& refusal) {
    const auto named = LockTypesNamed(text, types);
    // Exactly one match is the lock type; otherwise 0 is returned with refusal set.
    if (named.size() == 1) return named.front();
    if (named.empty()) {
        std::vector<std::string> names;
        for (std::int32_t code = 1; code <= types.Count(); ++code) {
            if (IsTypeCode(code)) names.push_back(types.GetLocalName(code));
        }
        refusal = Text(0, "Unknown lock type: ") + text + "\n" +
                  Text(0, "Lock types (see tessera door types): ") + NameList(names);
        return 0;
    }
    // Several codes share the normalised name, so each candidate is listed with both of its --type
    // spellings.
    refusal = Text(0, "Ambiguous lock type: ") + text + Text(0, " names more than one; pick one:");
    for (const std::int32_t code : named) {
        const std::string name = types.GetLocalName(code);
        // A name with a space is quoted, for example: DV 900: --type 5 or --type "DV 900".
        refusal += "\n  " + name + ": --type " + std::to_string(code) + Text(0, " or --type ") +
                   (name.find(' ') == std::string::npos ? name : "\"" + name + "\"");
    }
    return 0;
}

std::optional<std::int32_t> ParseCredentialTypes(const std::string& list) {
    std::int32_t mask = 0;
    // Each part is trimmed and matched case-insensitively, so "PIN, Card" gives 9. One unknown
    // part makes the whole list invalid, and repeated names only set the same bit again.
    for (const auto& part : Split(list, ',')) {
        const auto it =
            std::find_if(std::begin(kCredentialNames), std::end(kCredentialNames),
                         [&](const auto& entry) { return IEquals(entry.first, Trim(part)); });
        if (it == std::end(kCredentialNames)) return std::nullopt;
        mask |= it->second;
    }
    return mask;
}

std::string CredentialTypeNames(std::int32_t mask) { return NamesOfMask(kCredentialNames, mask); }

std::string HolidayModeNames(std::int32_t mask) { return NamesOfMask(kHolidayModes, mask); }

// Bit i stands for function index i, so mask 5 names functions 0 and 2.
std::string FunctionNames(std::int32_t mask) {
    const clsFunctionTypes functions;
    std::vector<std::string> names;
    for (std::int16_t i = 0; i < functions.Count(); ++i) {
        if (mask & (1 << i)) names.push_back(functions.LocalName(i));
    }
    return NameList(names);
}

Table LockTypesTable(const clsDeviceTypes& types, const clsFacility& facility) {
    Table table({"Code", "Catalogue key", "Name", "Credentials", "Functions", "Capacity",
                 "Time zones", "Time zones per right", "Holidays", "Holiday modes"});
    for (std::int32_t code = 1; code <= types.Count(); ++code) {
        if (!IsTypeCode(code)) continue;
        // Capacity and holiday count come from the device spec built for this facility; the other
        // columns come from the catalogue.
        const auto lock = MakeDeviceSpec(code, facility);
        table.Add({std::to_string(code), types.GetName(code), types.GetLocalName(code),
                   CredentialTypeNames(types.GetDefCredBitMaskByType(code)),
                   FunctionNames(types.GetFunctionSupport(code)),
                   std::to_string(lock->UserCapacity()),
                   std::to_string(types.GetMaxTotalTimeZones(code)),
                   std::to_string(types.GetMaxTimeZonesPerAccess(code)),
                   std::to_string(lock->MaxHolidays()),
                   HolidayModeNames(types.HolidayTypesSupported(code))});
    }
    return table;
}

}  // namespace tessera::cli
