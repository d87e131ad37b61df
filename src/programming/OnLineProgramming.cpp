/*
 * Programs hand reader and terminal doors over their connections, one door after another. Each
 * door is loaded from the database. A Vantor door goes to the terminal programming and any other
 * type to a hand reader programmer shared by the whole run. Each success is logged and stamped
 * with the clock's current time as its last-programmed date.
 */
#include "programming/OnLineProgramming.h"

#include "base/Errors.h"
#include "base/Texts.h"
#include "catalog/DeviceTypes.h"
#include "model/Device.h"
#include "programming/TerminalProgramming.h"
#include "readers/HandReaderProgramming.h"
#include "store/DoorStore.h"

namespace tessera {
namespace {

const std::string kLog = "OnLineProgramming: ";

// Empty when programmed, else why not, for the log.
std::string ProgramDoor(clsDBConnection& connection, Ui& ui, clsDevice& door,
                        readers::HandReaderProgrammer& handReaders, readers::ReaderLinks links) {
    // Every type other than Vantor goes to the hand reader programmer.
    if (door.DevType != kVantor) return handReaders.ProgramReader(door) ? "" : "Reader Failed";
    const Status status = ProgramTerminal(links.terminals, connection, ui, door);
    // The status is turned into text only for the log line.
    return status == kSuccess ? "" : ErrorText(status);
}

}  // namespace

std::vector<std::int32_t> ProgramOnLineDoors(clsDBConnection& connection, Ui& ui,
                                             const std::vector<std::int32_t>& doors,
                                             readers::ReaderLinks links) {
    const clsFacility& facility = connection.Facility();
    // One programmer is built per run on the facility's hand reader port and reused for every
    // door.
    readers::HandReaderProgrammer handReaders(links.handReaders, connection, ui,
                                              facility.GetClock(), {facility.HandReaderPort});
    std::vector<std::int32_t> programmed;
    for (std::size_t i = 0; i < doors.size() && !ui.CancelRequested(); ++i) {
        clsDevice door(connection);
        // A door that cannot be loaded is skipped with no message and no log line.
        if (door.UpdateFromDB(doors[i]) != kSuccess) continue;
        ui.Progress(Text(0, "Programming Door ") + std::to_string(i + 1) + Text(0, " of ") +
                        std::to_string(doors.size()) + " (" + door.Name + ")",
                    static_cast<double>(i + 1) / static_cast<double>(doors.size()));
        const std::string failure = ProgramDoor(connection, ui, door, handReaders, links);
        if (!failure.empty()) {
            facility.WriteLogEntry(kLog + "Door #" + std::to_string(door.ID) +
                                   " Not Programmed: " + failure);
            // The person sees the same message for every failure; only the log carries the cause.
            ui.Message(Text(0, "Unable to program, ") +
                           Text(0, "check door connection settings and connections."),
                       Text(0, "Error During Programming"), Icon::Exclamation);
            continue;
        }
        facility.WriteLogEntry(kLog + "Door #" + std::to_string(door.ID) + " Programmed");
        // The time is read per door, so doors in one run get different stamps.
        DoorStore(connection).SetDoorLastProgrammedDate(door.ID, facility.GetClock().Now());
        programmed.push_back(door.ID);
    }
    return programmed;
}

}  // namespace tessera
