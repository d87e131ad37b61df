/*
 * Maps a message written for the desktop program's windows to the command-line command that does
 * the same job. Each entry pairs a message fragment, passed through Text, with a command hint. The
 * first entry whose fragment occurs anywhere in the message wins, and its hint is returned
 * indented by two spaces. MsgBox prints that hint on the line after the message.
 */
#include "cli/WindowHints.h"

#include <utility>

#include "base/Texts.h"

namespace tessera::cli {

std::optional<std::string> CommandForWindowMessage(const std::string& message) {
    // The table is built on each call because the fragments come from Text at run time. A fragment
    // must match its part of the message exactly, including any leading or trailing space.
    const std::pair<std::string, const char*> hints[] = {
        {Text(0, "Use the Settings Menu of the main form to Set Credentials to Use"),
         "tessera facility settings set UsePIN|UseCard|UseiButton|UseTarnex|UsePalmgate True"},
        {Text(0, "Export folder is missing, reset from Program Settings screen"),
         "tessera settings set exportdevice FOLDER (with ExportSetting 1), exportnetwork FOLDER "
         "(2), or ExportSetting 0 for the root's Export folder"},
        {Text(0, "Go to Program Settings menu of main window to set"),
         "tessera facility settings set TarnexProgKey KEY"},
        {Text(0, "Ferry program file not found in application folder. "),
         "tessera settings set TransferTool PROGRAM (the lock simulator: tessera-sim), or "
         "tessera generate --no-transfer and tessera transfer later"},
        {Text(0, "No Reader Found - Check Hand Reader Connection Settings"),
         "tessera settings set HandReaderPort PORT (or HandReaderSerialDevice DEVICE); the "
         "reader's address: tessera door edit DOOR --ip ADDRESS --reader-address N"},
        {Text(0, "The quantity of stored audits is greater than the 'Max Audits' system setting."),
         "tessera audits purge, or --purge-audits on any command"},
        {Text(0, "It is recommended that you compact your database at this time. "),
         "tessera facility compact, or --compact on any command"},
        {Text(
             0,
             " was not closed properly the last time it was opened: its temporary facility file, which may hold newer data, was opened."),
         "--no-recover on a command discards such a copy and opens the stored facility"},
    };
    // The order of the entries matters only when one message contains two fragments, in which case
    // the one listed first wins.
    for (const auto& [window, command] : hints) {
        if (message.find(window) != std::string::npos) return std::string("  ") + command;
    }
    return std::nullopt;
}

}  // namespace tessera::cli
