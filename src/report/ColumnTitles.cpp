/*
 * Turns query field names into translated column titles for the reports. Titles builds a list of
 * field-name and title pairs on every call, and TranslateHeaders upper-cases each header and
 * replaces it by the title of the matching entry.
 */
#include "report/ColumnTitles.h"

#include <algorithm>
#include <utility>

#include "base/Texts.h"
#include "platform/TextUtil.h"

namespace tessera {
namespace {

// Built on each use, so that the texts follow the loaded language.
std::vector<std::pair<const char*, std::string>> Titles() {
    // Keys must be upper-case, since headers are compared only after ToUpperAscii; a key with a
    // lower-case letter would never match. Several fields share a title, e.g. AUDATE and CH_DATE
    // both become "Date", so different queries show the same column name.
    return {
        {"LASTNAME", Text(0, "Last Name")},
        {"FIRSTNAME", Text(0, "First Name")},
        {"HOMEPHONE", Text(0, "Home Phone")},
        {"WORKPHONE", Text(0, "Work Phone")},
        {"CELLPHONE", Text(0, "Cell Phone")},
        {"ADDRESS1", Text(0, "Address")},
        {"USERCAPACITY", Text(66637, "User Capacity")},
        {"DOORNAME", Text(0, "Door")},
        {"AUDATE", Text(0, "Date")},
        {"CH_DATE", Text(0, "Date")},
        {"AUFUNCTION", Text(0, "Function")},
        {"CREDFUNCTION", Text(0, "Function")},
        {"CH_FUNCTION", Text(0, "Function")},
        {"AUNAME", Text(66638, "Event/Name")},
        {"USERNAME", Text(0, "Name")},
        {"CH_OWNERNAME", Text(0, "Name")},
        {"LASTMODIFIED", Text(66639, "Last Modified")},
        {"LASTPROGRAMMED", Text(66640, "Last Programmed")},
        {"LASTEXPORTED", Text(66641, "Last Exported")},
        {"CREDTYPE", Text(0, "Type")},
        {"CH_CREDTYPE", Text(0, "Type")},
        {"TZINFO", Text(0, "Time Zone(s)")},
        {"CREDVALUE", Text(66642, "Value/Status")},
        {"CH_CREDVALUE", Text(66642, "Value/Status")},
        {"AUTOUNLOCKNAME", Text(85509, "AutoUnlock Name")},
        {"AUTOSTARTTIME", Text(85026, "Start Time")},
        {"AUTOENDTIME", Text(85027, "End Time")},
        {"AUTOWEEKDAYS", Text(0, "Weekdays")},
        {"HOLIDAYNAME", Text(85520, "Holiday Name")},
        {"HOLIDAYSTART", Text(85006, "Start")},
        {"HOLIDAYEND", Text(85007, "End")},
        {"HOLIDAYMODE", Text(0, "Mode")},
        {"GROUP", Text(0, "Group")},
        {"CH_CREDID", Text(100603, "Credential ID")},
        {"CH_OWNERID", Text(100604, "Owner ID")},
        {"AUTORELOCKDELAY", Text(100600, "Auto Relock Delay")},
        {"DOORPROPDELAY", Text(100601, "Door Prop Delay")},
        {"NUISANCEDELAY", Text(100602, "Nuisance Delay")},
    };
}

}  // namespace

void TranslateHeaders(std::vector<std::string>& headers) {
    // Built once per call, not once per header, so every text is looked up once for the whole
    // header list.
    const auto titles = Titles();
    for (auto& header : headers) {
        // Only ASCII letters change case, e.g. "ch_Date" becomes "CH_DATE" and matches; other
        // bytes stay as they are.
        const std::string upper = ToUpperAscii(header);
        // A linear search; the first entry with an equal key wins.
        const auto it = std::find_if(titles.begin(), titles.end(),
                                     [&](const auto& entry) { return upper == entry.first; });
        // A header with no entry keeps its own spelling, not the upper-cased copy.
        if (it != titles.end()) header = it->second;
    }
}

}  // namespace tessera
