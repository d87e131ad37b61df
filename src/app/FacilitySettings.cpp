/*
 * Lets the facility settings the window offers be read and changed by name as text. A key table
 * ties each name to a clsFacility member, its kind and its range, and the helpers format or parse
 * a value by that kind. ChangeFacilitySetting finds the key and tries the value on a copy, so a
 * bad value is refused before anything changes. It then gives ChangeProgramSettings a change to
 * apply, which runs the checks on another copy before touching the facility and saving.
 * FacilitySettingNames and DescribeFacilitySettings walk the same table in its order.
 */
#include "app/FacilitySettings.h"

#include <array>
#include <limits>
#include <optional>
#include <variant>

#include "base/SettingsChecks.h"
#include "base/TextConvert.h"
#include "base/Texts.h"
#include "platform/TextUtil.h"
#include "store/FacilityRow.h"

namespace tessera {
namespace {

// Values of ExportSetting that FollowProgrammer switches between.
constexpr std::int32_t kQuipProgrammer = 3;
constexpr std::int32_t kExportFolder = 1;
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

enum class Kind { Flag, Number, Unit, Text, Date };

using Member =
    std::variant<bool clsFacility::*, std::optional<bool> clsFacility::*,
                 std::int32_t clsFacility::*, std::string clsFacility::*, OleDate clsFacility::*>;

// The member's type must match the kind: a Flag holds bool or optional<bool>, Number and Unit hold
// int32, Text holds a string, Date holds an OleDate. A secret key must hold a string, because
// ValueText reads it as one.
struct Key {
    const char* name;
    Kind kind;
    Member member;
    // A Number must lie from lowest to highest, both included. For a Text only highest is checked,
    // against value.size().
    std::int32_t lowest = 0;  // numbers: the window's range; texts: the longest length
    std::int32_t highest = 0;
    bool secret = false;
    bool trimmed = false;  // blanks around it are dropped, as the window drops them
};

// As the window offers them, with its fields' ranges.
const std::array kKeys{
    Key{"UsePIN", Kind::Flag, &clsFacility::UsePin},
    Key{"UseCard", Kind::Flag, &clsFacility::UseCard},
    Key{"UseiButton", Kind::Flag, &clsFacility::UseiButton},
    Key{"UseTarnex", Kind::Flag, &clsFacility::UseTarnex},
    Key{"UsePalmgate", Kind::Flag, &clsFacility::UsePalmgate},
    Key{"UseVantor", Kind::Flag, &clsFacility::UseVantor},
    Key{"EnableQuickCredLoading", Kind::Flag, &clsFacility::QuickStockCardLoadingEnabled},
    Key{"UseDST", Kind::Flag, &clsFacility::DayLightSavingsTimeEnabled},
    Key{"UseFPI", Kind::Flag, &clsFacility::FirstPersonInEnabled},
    Key{"UseQUIP", Kind::Flag, &clsFacility::UseQUIP},
    Key{"NoAutoDigits", Kind::Number, &clsFacility::AutoPinGenerationDigits, 3, 8},
    Key{"TarnexProgKey", Kind::Text, &clsFacility::TarnexProgKey, 0, 16, true, true},
    Key{"PGQMPassword", Kind::Text, &clsFacility::PGQMPassword, 0, 16, true},
    Key{"VTRSiteCode", Kind::Number, &clsFacility::VTRSiteCode, 0, kMaxInt},
    Key{"UseActDate", Kind::Flag, &clsFacility::UseActivationDate},
    Key{"UseFixedActDate", Kind::Flag, &clsFacility::UseFixedActDate},
    Key{"ActDateFixed", Kind::Date, &clsFacility::ActivationDateFixed},
    Key{"ActDateRelQty", Kind::Number, &clsFacility::ActivationDateRelQty, 0, 999},
    Key{"ActDateRelUnit", Kind::Unit, &clsFacility::ActivationDateRelUnit},
    Key{"UseExpDate", Kind::Flag, &clsFacility::UseExpirationDate},
    Key{"UseFixedDate", Kind::Flag, &clsFacility::UseFixedExpirationDate},
    Key{"ExpDateFixed", Kind::Date, &clsFacility::ExpirationDateFixed},
    Key{"ExpDateRelQty", Kind::Number, &clsFacility::ExpirationDateRelQty, 0, 999},
    Key{"ExpDateRelUnit", Kind::Unit, &clsFacility::ExpirationDateRelUnit},
};

// The index is the stored unit value (0 Days, 1 Weeks, 2 Months, 3 Years); ParseUnit and ValueText
// both rely on this order. The names are translated.
std::array<std::string, 4> UnitNames() {
    return {Text(0, "Days"), Text(0, "Weeks"), Text(0, "Months"), Text(0, "Years")};
}

// Matches regardless of letter case and returns the first key that matches; nullptr for an unknown
// name.
const Key* FindKey(const std::string& name) {
    for (const Key& key : kKeys) {
        if (IEquals(key.name, name)) return &key;
    }
    return nullptr;
}

// Pads the month and day to two digits (month 3 gives "03") but does not pad the year.
std::string IsoDate(OleDate date) {
    const CivilDateTime c = FromOleDate(date);
    const auto two = [](int value) { return (value < 10 ? "0" : "") + std::to_string(value); };
    return std::to_string(c.year) + "-" + two(c.month) + "-" + two(c.day);
}

std::optional<OleDate> ParseIsoDate(const std::string& text) {
    // Only the exact shape of 4 digits, dash, 2 digits, dash, 2 digits gets past this, so a date
    // such as 5-1-1 is refused.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto year = ParseInteger<int>(text.substr(0, 4));
    const auto month = ParseInteger<int>(text.substr(5, 2));
    const auto day = ParseInteger<int>(text.substr(8, 2));
    if (!year || !month || !day) return std::nullopt;
    const OleDate date = ToOleDate(*year, *month, *day);
    // A day out of range comes back as another date.
    const CivilDateTime back = FromOleDate(date);
    if (back.year != *year || back.month != *month || back.day != *day) return std::nullopt;
    return date;
}

// Accepts the translated name in any letter case, or the index as a bare digit "0" to "3"; "03"
// fails because it is compared with std::to_string.
std::optional<std::int32_t> ParseUnit(const std::string& text) {
    const auto names = UnitNames();
    for (std::size_t unit = 0; unit < names.size(); ++unit) {
        if (IEquals(names[unit], text) || text == std::to_string(unit))
            return static_cast<std::int32_t>(unit);
    }
    return std::nullopt;
}

std::string ValueText(const clsFacility& facility, const Key& key) {
    // Shows only whether a secret is set, never its value.
    if (key.secret) {
        return (facility.*std::get<std::string clsFacility::*>(key.member)).empty() ? ""
                                                                                    : "********";
    }
    if (key.kind == Kind::Unit) {
        const std::int32_t unit = facility.*std::get<std::int32_t clsFacility::*>(key.member);
        // A unit outside 0 to 3 is shown as its number, not as a name.
        return unit >= 0 && unit < 4 ? UnitNames()[static_cast<std::size_t>(unit)]
                                     : std::to_string(unit);
    }
    return std::visit(
        [&](auto member) -> std::string {
            const auto& value = facility.*member;
            using T = std::decay_t<decltype(value)>;
            // An unset optional flag is shown as False, and a date of 0 as empty text.
            if constexpr (std::is_same_v<T, bool>)
                return BooleanText(value);
            else if constexpr (std::is_same_v<T, std::optional<bool>>)
                return BooleanText(value.value_or(false));
            else if constexpr (std::is_same_v<T, std::int32_t>)
                return std::to_string(value);
            else if constexpr (std::is_same_v<T, OleDate>)
                return value == 0 ? "" : IsoDate(value);
            else
                return value;
        },
        key.member);
}

// A secret's value is never repeated.
std::string Invalid(const Key& key, const std::string& value, const std::string& accepted) {
    return Text(0, "Invalid value for ") + key.name + (key.secret ? "" : ": " + value) + " (" +
           accepted + ")";
}

// Stores the value in the facility; an error text when it is not one the key takes.
std::string Assign(clsFacility& facility, const Key& key, const std::string& value) {
    // Each case writes the member only after the value has parsed and passed its check, so a
    // refused value leaves the facility unchanged.
    switch (key.kind) {
        case Kind::Flag: {
            const auto flag = ToBoolean(value);
            if (!flag) return Invalid(key, value, "True " + Text(0, "or") + " False");
            // A flag may live in an optional<bool>; assigning it gives that member a value.
            if (const auto* plain = std::get_if<bool clsFacility::*>(&key.member))
                facility.** plain = *flag;
            else
                facility.*std::get<std::optional<bool> clsFacility::*>(key.member) = *flag;
            return {};
        }
        case Kind::Number: {
            const auto number = ToLong(value);
            // For example NoAutoDigits takes 3 to 8: "8" is stored, and "9" or text that is not a
            // number gets the range message.
            if (!number || *number < key.lowest || *number > key.highest) {
                return Invalid(key, value,
                               Text(0, "from ") + std::to_string(key.lowest) + Text(0, " to ") +
                                   std::to_string(key.highest));
            }
            facility.*std::get<std::int32_t clsFacility::*>(key.member) = *number;
            return {};
        }
        case Kind::Unit: {
            const auto unit = ParseUnit(value);
            if (!unit) return Invalid(key, value, JoinTexts(UnitNames(), ", "));
            facility.*std::get<std::int32_t clsFacility::*>(key.member) = *unit;
            return {};
        }
        case Kind::Text:
            // For example, a TarnexProgKey of 17 characters is refused against its limit of 16.
            if (value.size() > static_cast<std::size_t>(key.highest)) {
                return Invalid(
                    key, value,
                    Text(0, "at most ") + std::to_string(key.highest) + Text(0, " characters"));
            }
            facility.*std::get<std::string clsFacility::*>(key.member) = value;
            return {};
        case Kind::Date: {
            const auto date = ParseIsoDate(value);
            if (!date) return Invalid(key, value, "YYYY-MM-DD");
            facility.*std::get<OleDate clsFacility::*>(key.member) = *date;
            return {};
        }
    }
    // Reached only for a kind outside the enum's values.
    return {};
}

// The window offers the QUIP programmer as a programming method, kept in the settings file.
void FollowProgrammer(clsFacility& facility) {
    // Turning QUIP on always selects the QUIP programmer. Turning it off falls back to the export
    // folder only when QUIP was the method chosen, and otherwise keeps the person's choice.
    if (facility.UseQUIP)
        facility.ExportSetting = kQuipProgrammer;
    else if (facility.ExportSetting == kQuipProgrammer)
        facility.ExportSetting = kExportFolder;
}

}  // namespace

std::vector<std::string> FacilitySettingNames() {
    std::vector<std::string> names;
    for (const Key& key : kKeys) names.emplace_back(key.name);
    return names;
}

std::vector<ShownSetting> DescribeFacilitySettings(const clsFacility& facility) {
    std::vector<ShownSetting> shown;
    for (const Key& key : kKeys) shown.push_back({key.name, ValueText(facility, key)});
    return shown;
}

// The change runs twice: first on a copy for CheckProgramSettings, then on the facility itself. It
// must therefore give the same result on each run and affect only the facility it is handed.
// Returns nullopt when a check refuses or the settings file is not saved.
std::optional<Status> ChangeProgramSettings(clsFacility& facility, clsDBConnection* connection,
                                            Ui& ui,
                                            const std::function<void(clsFacility&)>& change) {
    clsFacility changed(facility);
    change(changed);
    const bool open = connection && connection->IsOpen();
    if (!CheckProgramSettings(changed, ui)) return std::nullopt;
    // Door names are checked for QUIP only when a facility is open and QUIP goes from off to on.
    if (open && changed.UseQUIP && !facility.UseQUIP && !QuipDoorNamesAllowed(*connection, ui))
        return std::nullopt;
    change(facility);
    if (!SaveSettings(facility, ui)) return std::nullopt;
    // Without an open facility the settings file is the only place written, so the result counts
    // as kSuccess.
    return open ? SaveFacilitySettings(facility, *connection, ui) : kSuccess;
}

// Returns empty text on success; otherwise the message to show.
std::string ChangeFacilitySetting(clsFacility& facility, clsDBConnection& connection, Ui& ui,
                                  const std::string& name, const std::string& typed) {
    const Key* key = FindKey(name);
    if (!key) {
        return Text(0, "Unknown facility setting: ") + name + ". " + Text(0, "Known: ") +
               JoinTexts(FacilitySettingNames(), ", ");
    }
    // Only keys marked trimmed lose the blanks around them. The same trimmed value is used for the
    // check and for the change.
    const std::string value = key->trimmed ? std::string(Trim(typed)) : typed;
    clsFacility checked(facility);
    // Assign's result is ignored inside the change below because this trial run has already
    // accepted the value.
    if (std::string error = Assign(checked, *key, value); !error.empty()) return error;
    const auto saved = ChangeProgramSettings(facility, &connection, ui, [&](clsFacility& f) {
        Assign(f, *key, value);
        FollowProgrammer(f);
    });
    if (!saved) return Text(0, "The settings were not saved.");
    // When saving the facility's settings returns a status other than kSuccess, its error text is
    // returned, even though the settings file has already been written.
    return *saved == kSuccess ? std::string() : ErrorText(*saved);
}

}  // namespace tessera
