#pragma once
// The program file generation run: one program file per chosen door plus Capindex.ndx, into
// the export folder or onto the QUIP programmer, and the hand-over to the transfer tool.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Ui.h"
#include "store/DBConnection.h"

namespace tessera {

inline constexpr std::size_t kQuipDoorLimit = 100;

struct GenerationResult {
    std::vector<std::filesystem::path> filesWritten;  // door files, then the index
    std::filesystem::path folder;
    bool quip = false;
};

// The doors the generate window pre-selects: those requiring programming, at most 100 with
// the QUIP programmer (the person is told when more wait).
std::vector<std::int32_t> PreselectedDoors(clsDBConnection& connection, Ui& ui);

// Ticking one more door is refused past 100 with the QUIP programmer; true when chosenCount
// doors may be chosen.
bool WithinQuipDoorLimit(const clsFacility& facility, Ui& ui, std::size_t chosenCount);

// Hand readers and terminals are programmed over their connection, not through door files.
bool ProgrammedOnLine(std::int32_t DevType);

struct ChosenDoorRoutes {
    std::vector<std::int32_t> offline;  // get program files
    std::vector<std::int32_t> onLine;   // hand readers and terminals, programmed on line
};
// Splits the chosen doors by how they are programmed, keeping their order.
ChosenDoorRoutes RouteChosenDoors(clsDBConnection& connection,
                                  const std::vector<std::int32_t>& doors);

// Writes one door's program file and saves its user list. False when the file was not written.
bool CreateDoorFile(clsDBConnection& connection, std::int32_t DoorNumber, OleDate runTime,
                    const std::filesystem::path& folder, std::filesystem::path& written);

// The run for the chosen doors, in the order given. A cancel (Ui::CancelRequested) stops it
// between doors: the index then names only the door files written.
GenerationResult ExportTouredDoorFiles(clsDBConnection& connection, Ui& ui,
                                       const std::vector<std::int32_t>& doors);

}  // namespace tessera
