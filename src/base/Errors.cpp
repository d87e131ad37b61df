/*
 * Turns status numbers into message texts from three sources: a fixed table of application and
 * interface errors with their text numbers, the run-time library's own messages, and texts
 * registered at run time in one process-wide clsErrorCollection. ErrorText tries the fixed table
 * first, then the library messages, then a registered text or the caller's description. It puts
 * "Error Number: " and the number before any number outside the application range. ReportFailure
 * shows that text for every status but kSuccess and hands the status back.
 */
#include "base/Errors.h"

#include <array>

#include "base/Texts.h"

namespace tessera {
namespace {

// number: the status matched; text: the fallback passed to Text; textNumber: the number Text is
// asked for.
struct ErrorEntry {
    Status number;
    const char* text;
    long textNumber;
};

// clang-format off
constexpr std::array kErrorTable{
    ErrorEntry{AppError(1), "File not found or not accessable", 100511},
    ErrorEntry{AppError(2), "Registry entry not found", 100513},
    ErrorEntry{AppError(3), "Enter Password", 100535},
    ErrorEntry{AppError(4), "Passwords do not match", 100538},
    ErrorEntry{AppError(5), "Invaid Operator Name", 100541},
    ErrorEntry{AppError(6), "Manager/Operator name too short", 100530},
    ErrorEntry{AppError(8), "Login Failed", 100529},
    ErrorEntry{AppError(9), "User data is invalid", 100525},
    ErrorEntry{AppError(10), "Master facility is missing - program cannot continue", 100547},
    ErrorEntry{AppError(11), "Demo facility is missing", 100545},
    ErrorEntry{AppError(18), "No days selected, entry invalid", 100534},
    ErrorEntry{AppError(19), "Name already used", 100532},
    ErrorEntry{AppError(20), "Cannot span midnight", 100515},
    ErrorEntry{AppError(22), "End must be after start, entry invalid", 100539},
    ErrorEntry{AppError(23), "Holiday overlap found", 100522},
    ErrorEntry{AppError(26), "Name is missing", 100533},
    ErrorEntry{AppError(37), "Orphan records found in door - Almanac table", 100548},
    ErrorEntry{AppError(41), "File name is missing or invalid", 100510},
    ErrorEntry{AppError(50), "Card dat is too short for current card mask", 100516},
    ErrorEntry{AppError(51), "No ZEL Device has been defined", 100536},
    ErrorEntry{AppError(52), "Connection to database is closed.  Operation failed", 100506},
    ErrorEntry{AppError(53), "Keyway entered is invalid", 100527},
    ErrorEntry{AppError(54), "KeyCode entered is invalid", 100526},
    ErrorEntry{AppError(55), "Unable to retrieve credentials histories from database", 100504},
    ErrorEntry{AppError(57), "Can't open master facility table to valid facility", 100546},
    ErrorEntry{AppError(59), "No audits found", 100507},
    ErrorEntry{AppError(60), "Unable to store audits in database", 100505},
    ErrorEntry{AppError(61), "All attempts to store audits have failed, audits may have been lost. re-audit door", 100503},
    ErrorEntry{AppError(62), "Unable to connect to device", 100501},
    ErrorEntry{AppError(80), "User name has changed", 100543},
    ErrorEntry{AppError(82), "Credential or function is not supported by this device", 100544},
    ErrorEntry{AppError(83), "Device capacity exceeded operation failed", 100509},
    ErrorEntry{AppError(89), "Group name is invalid", 100521},
    ErrorEntry{AppError(90), "Middle Initial is invalid", 100531},
    ErrorEntry{AppError(91), "Home phone entered is invalid", 100523},
    ErrorEntry{AppError(92), "Work phone is invalid", 100540},
    ErrorEntry{AppError(93), "Cell phone number is invalid", 100517},
    ErrorEntry{AppError(94), "Address entered is invalid", 100514},
    ErrorEntry{AppError(95), "ID entered is invalid", 100520},
    ErrorEntry{AppError(96), "Notes entry is invalid", 100537},
    ErrorEntry{AppError(97), "email address is invalid", 100518},
    ErrorEntry{AppError(99), "There must be a reader with address 1 for this controller.  Create reader with address 1 first.", 100542},
    ErrorEntry{AppError(100), "Last name is invalid", 100528},
    ErrorEntry{AppError(101), "First name is invalid", 100519},
    ErrorEntry{AppError(102), "Unable to retrieve record(s) from database", 100508},
    ErrorEntry{AppError(103), "Unable to read credential", 100502},
    ErrorEntry{AppError(105), "Invalid path specification", 100512},
    ErrorEntry{AppError(106), "ID entered is already used", 100524},
    ErrorEntry{AppError(107), "No Data Found", 100550},
    ErrorEntry{600, "Interface already connected", 100553},
    ErrorEntry{601, "Error In TCP Open", 100551},
    ErrorEntry{602, "Interface opening time out", 100556},
    ErrorEntry{603, "Interface closing error", 100554},
    ErrorEntry{610, "Interface not open", 100555},
    ErrorEntry{620, "Firmware toot old", 100552},
    ErrorEntry{621, "No reply from controller", 100557},
};

// The run-time library's own messages for the error numbers it raises; every other
// number is "Application-defined or object-defined error".
constexpr std::array kSystemMessages{
    ErrorEntry{3, "Return without GoSub", 0},
    ErrorEntry{5, "Invalid procedure call or argument", 0},
    ErrorEntry{6, "Overflow", 0},
    ErrorEntry{7, "Out of memory", 0},
    ErrorEntry{9, "Subscript out of range", 0},
    ErrorEntry{10, "This array is fixed or temporarily locked", 0},
    ErrorEntry{11, "Division by zero", 0},
    ErrorEntry{13, "Type mismatch", 0},
    ErrorEntry{14, "Out of string space", 0},
    ErrorEntry{28, "Out of stack space", 0},
    ErrorEntry{35, "Sub or Function not defined", 0},
    ErrorEntry{48, "Error in loading DLL", 0},
    ErrorEntry{51, "Internal error", 0},
    ErrorEntry{52, "Bad file name or number", 0},
    ErrorEntry{53, "File not found", 0},
    ErrorEntry{54, "Bad file mode", 0},
    ErrorEntry{55, "File already open", 0},
    ErrorEntry{57, "Device I/O error", 0},
    ErrorEntry{58, "File already exists", 0},
    ErrorEntry{59, "Bad record length", 0},
    ErrorEntry{61, "Disk full", 0},
    ErrorEntry{62, "Input past end of file", 0},
    ErrorEntry{63, "Bad record number", 0},
    ErrorEntry{67, "Too many files", 0},
    ErrorEntry{68, "Device unavailable", 0},
    ErrorEntry{70, "Permission denied", 0},
    ErrorEntry{71, "Disk not ready", 0},
    ErrorEntry{74, "Can't rename with different drive", 0},
    ErrorEntry{75, "Path/File access error", 0},
    ErrorEntry{76, "Path not found", 0},
    ErrorEntry{91, "Object variable or With block variable not set", 0},
    ErrorEntry{92, "For loop not initialized", 0},
    ErrorEntry{93, "Invalid pattern string", 0},
    ErrorEntry{94, "Invalid use of Null", 0},
};
// clang-format on

constexpr const char* kApplicationDefined = "Application-defined or object-defined error";
// kErrBase is negative as a 32-bit Status, so the application range runs from kErrBase to kErrBase
// + 204; kSuccess (-1) and the interface numbers 600 to 621 lie above it.
constexpr Status kAppRangeLast = kErrBase + 204;

// Linear search that returns the first entry with the number, or nullptr.
template <std::size_t N>
const ErrorEntry* FindEntry(const std::array<ErrorEntry, N>& table, Status number) {
    for (const auto& entry : table) {
        if (entry.number == number) return &entry;
    }
    return nullptr;
}

std::string SystemMessage(Status number) {
    const ErrorEntry* entry = FindEntry(kSystemMessages, number);
    // UntabledText compares against this exact text to tell a library error from any other number.
    return entry ? entry->text : kApplicationDefined;
}

// A library message wins and leaves description alone; otherwise a registered text overwrites
// description, so the caller sees it too; if both are empty the result is "Unknown error". For
// example, EngineError(19), which is 10019, with a registered text sets description to that text,
// and ErrorText then prefixes it with "Error Number: 10019 ".
std::string UntabledText(Status number, std::string& description) {
    const std::string system = SystemMessage(number);
    if (system != kApplicationDefined) return system;
    if (std::string registered = ProcessErrorCollection().GetErrorMessage(number);
        !registered.empty()) {
        description = std::move(registered);
    }
    return description.empty() ? Text(207, "Unknown error") : description;
}

}  // namespace

void clsErrorCollection::AddErrorMessage(Status number, std::string text) {
    // A second registration for a number replaces the first.
    messages_[number] = std::move(text);
}

// Returns a copy of the text, or an empty string for an unregistered number; the lookup never
// inserts.
std::string clsErrorCollection::GetErrorMessage(Status number) const {
    const auto it = messages_.find(number);
    return it == messages_.end() ? std::string() : it->second;
}

clsErrorCollection& ProcessErrorCollection() {
    // Created on the first call and shared by every caller in the process.
    static clsErrorCollection collection;
    return collection;
}

std::string ErrorText(Status number, std::string& description) {
    std::string text;
    // Table entries take their text from Text, never from description or a registered text.
    if (const ErrorEntry* entry = FindEntry(kErrorTable, number)) {
        text = Text(entry->textNumber, entry->text);
        // Clears the description so the caller gets it back empty for this error.
        if (number == errUserNameChanged) description.clear();
    } else {
        // Numbers named in the header but absent from the table, such as errDoorCalendarLink, take
        // this path.
        text = UntabledText(number, description);
    }
    // For example, 601 gives "Error Number: 601 " followed by its text, while AppError(59) gives
    // its text alone.
    if (number < kErrBase || number > kAppRangeLast) {
        return Text(153, "Error Number: ") + std::to_string(number) + " " + text;
    }
    return text;
}

std::string ErrorText(Status number) {
    std::string description;
    // With no description, an untabled number with nothing registered yields "Unknown error".
    return ErrorText(number, description);
}

Status ReportFailure(Ui& ui, Status status, const std::string& title) {
    // Nothing is shown for kSuccess; returning the status lets a caller report it and pass it on
    // in one statement.
    if (status != kSuccess) ui.Message(ErrorText(status), title, Icon::Critical);
    return status;
}

}  // namespace tessera
