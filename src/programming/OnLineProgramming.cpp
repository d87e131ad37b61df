#include "programming/OnLineProgramming.h"

#include "base/Texts.h"
#include "model/Device.h"
#include "readers/HandReaderProgramming.h"

namespace tessera {

std::vector<std::int32_t> ProgramHandReaderDoors(clsDBConnection& connection, Ui& ui,
                                                 const std::vector<std::int32_t>& doors,
                                                 readers::HandReaderLink& link) {
    const clsFacility& facility = connection.Facility();
    readers::HandReaderProgrammer programmer(link, connection, ui, facility.GetClock(),
                                             {facility.HandReaderPort});
    std::vector<std::int32_t> programmed;
    for (std::size_t i = 0; i < doors.size() && !ui.CancelRequested(); ++i) {
        clsDevice door;
        door.SetDBConnection(connection);
        if (door.UpdateFromDB(doors[i]) != kSuccess) continue;
        ui.Progress(Text(0, "Programming Door ") + std::to_string(i + 1) + Text(0, " of ") +
                        std::to_string(doors.size()) + " (" + door.Name + ")",
                    static_cast<double>(i + 1) / static_cast<double>(doors.size()));
        if (!programmer.ProgramReader(door)) {
            ui.Message(Text(0, "Unable to program, ") +
                           Text(0, "check door connection settings and connections."),
                       Text(0, "Error During Programming"), Icon::Exclamation);
            continue;
        }
        connection.SetDoorLastProgrammedDate(door.ID, facility.GetClock().Now());
        programmed.push_back(door.ID);
    }
    return programmed;
}

}  // namespace tessera
