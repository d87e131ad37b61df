/*
 * Keeps one display text per hand reader event code, filled through the text lookup with English
 * fallbacks, and offers one shared instance for the process.
 */
#include "base/HandEventTexts.h"

#include "base/Texts.h"

namespace tessera {
namespace {

// Code n reads text number kFirstTextNumber + n. For example, code 6 reads 2520, with "Access
// Denied" as its English fallback.
constexpr long kFirstTextNumber = 2514;

// Holds one English text per code, 56 in all, in code order, so the array index equals the event
// code.
constexpr std::array<const char*, kHandEventCount> kEnglish{
    "Buffer Empty",         "User Enrolled",          "No Hand Read",
    "Identity Unknown",     "Exit Granted",           "Score is ...",
    "Access Denied",        "Identity Verified",      "User Removed",
    "Enter Command Mode",   "Leave Command Mode",     "Recalibrated",
    "Two Man Timeout",      "Door Forced Open",       "Tamper Activated",
    "Supervisor Override",  "User Added From Card",   "Aux Input On",
    "Request To Exit",      "Aux Output On",          "Baud Rate Changed",
    "Messages Read",        "Unit Address Changed",   "Site Code Changed",
    "Time and Date Set",    "Lock Setup Changed",     "Passwords Changed",
    "Reject Threshold Set", "Aux Output Setup Chngd", "Printer Setup Changed",
    "Ext Datalogs",         "Door Open Too Long",     "Users Listed",
    "Database Saved",       "Database Restored",      "Amnesty Punch Granted",
    "Rej Override Changed", "Auth Level Changed",     "Oper Mode Changed",
    "Output Mode Changed",  "Max ID Length Changed",  "Memory Cleared",
    "Access Refused TZ",    "Time Zones Changed",     "User Time Zone Changed",
    "Duress Alarm",         "Passage Mode Entered",   "Secured Mode Entered",
    "Aux Output Off",       "Special Enrollment",     "Aux Unlock Wiegand",
    "Time Restrictions",    "Bad System Code",        "Door Re-Closed",
    "Status Query",         "Door Never Opened",
};

}  // namespace

void HandEventTexts::Fill() {
    for (int code = 0; code < kHandEventCount; ++code) {
        // Each assignment replaces the earlier text, so running Fill again after a language load
        // switches every entry to the new language.
        texts_[code] = Text(kFirstTextNumber + code, kEnglish[code]);
    }
}

std::string HandEventTexts::Get(int code) const {
    // Negative codes and codes of 56 or more give an empty string instead of reading outside the
    // array.
    return code >= 0 && code < kHandEventCount ? texts_[code] : std::string();
}

HandEventTexts& ProcessHandEventTexts() {
    // Built on the first call, so its texts come from whatever language is loaded at that moment
    // until Fill runs again.
    static HandEventTexts texts;
    return texts;
}

}  // namespace tessera
