/*
 * Lists the Palmgate II doors that have a reader connection, building a clsDevice from each stored
 * record to read its lock's connection.
 */
#include "model/HandReaderDoors.h"

#include "catalog/DeviceTypes.h"
#include "model/Device.h"
#include "store/DBConnection.h"
#include "store/DoorStore.h"
#include "store/Records.h"

namespace tessera {

std::vector<HandReaderDoor> PalmgateReaders(clsDBConnection& connection) {
    std::vector<DeviceRecord> doors;
    std::vector<HandReaderDoor> readers;
    if (DoorStore(connection).GetAllDevices(doors, kPalmgateII) != kSuccess) return readers;
    for (const DeviceRecord& record : doors) {
        clsDevice door(connection, record);
        // Doors whose lock gives no reader connection are left out.
        if (const auto line = ReaderConnectionOf(door.LockSpec()))
            readers.push_back({door.ID, door.Name, *line});
    }
    return readers;
}

}  // namespace tessera
