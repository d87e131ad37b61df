/*
 * Both links are built from the facility's on-line options and live only inside the on-line block,
 * so they are gone before file export starts. An empty route list skips its stage and leaves that
 * part of the result default.
 */
#include "programming/ChosenDoorsRun.h"

#include "programming/OnLineProgramming.h"
#include "readers/NetworkHandReaderLink.h"
#include "readers/NetworkTerminalLink.h"
#include "readers/OnLineLinks.h"

namespace tessera {

ChosenDoorsResult GenerateChosenDoors(clsDBConnection& connection, Ui& ui,
                                      const ChosenDoorRoutes& routes, readers::LineWait* wait) {
    ChosenDoorsResult result;
    if (!routes.onLine.empty()) {
        const auto options = readers::OnLineLinkOptions(connection.Facility(), wait);
        readers::NetworkHandReaderLink handReaders(options);
        readers::NetworkTerminalLink terminals(options);
        result.programmedOnLine =
            ProgramOnLineDoors(connection, ui, routes.onLine, {handReaders, terminals});
    }
    if (!routes.offline.empty() && !ui.CancelRequested())
        result.files = ExportTouredDoorFiles(connection, ui, routes.offline);
    return result;
}

}  // namespace tessera
