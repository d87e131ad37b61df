#pragma once
// The doors: their rows, programming dates, counts and name checks.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "store/DBConnection.h"
#include "store/Records.h"

namespace tessera {

class DoorStore {
public:
    explicit DoorStore(clsDBConnection& connection) : connection_(connection) {}

    // Type 0 for every door; Programmed is recomputed and written back.
    [[nodiscard]] Status GetAllDevices(std::vector<DeviceRecord>& devices,
                                       std::int32_t GetDeviceType = 0);
    [[nodiscard]] Status GetDevice(std::int32_t ID, DeviceRecord& device);
    [[nodiscard]] Status SaveDevice(DeviceRecord& device);
    // The door with its rights, calendar links and audits: all or nothing.
    [[nodiscard]] Status DeleteDevice(std::int32_t ID);

    void SetDoorsLastModifiedDate(const std::vector<std::int32_t>& DoorNumbers);
    void SetDoorLastModifiedDate(std::int32_t DoorNumber);
    void SetDoorsLastExportedDate(const std::vector<std::int32_t>& DoorNumbers, OleDate ExportDate);
    void SetDoorsLastProgrammedDate(const std::vector<std::int32_t>& DoorNumbers,
                                    OleDate ProgramDate);
    void SetDoorLastProgrammedDate(std::int32_t DoorNumber, OleDate ProgramDate);
    // kSuccess when the door exists, else 0 with the date untouched.
    [[nodiscard]] Status GetDoorLastProgrammedDate(std::int32_t DoorNumber, OleDate& ProgramDate);
    [[nodiscard]] Status GetDoorLastModifiedDate(std::int32_t DoorNumber, OleDate& ModifyDate);
    [[nodiscard]] Status GetDoorLastExportDate(std::int32_t DoorNumber, OleDate& ExportDate);

    [[nodiscard]] Status GetQtyPalmgateIIDevices(std::int32_t& Qty) {
        return CountDoorsOfType(3, Qty);
    }
    [[nodiscard]] Status GetQtyPalmgateQMDevices(std::int32_t& Qty) {
        return CountDoorsOfType(4, Qty);
    }
    // Doors changed since their last programming, mechanical locks excluded.
    [[nodiscard]] Status GetDeviceToProgQty(std::int32_t& QtyDevicesToProgram);
    // Access rows per door number (0 for a door without rows).
    [[nodiscard]] Status GetAccessRightCountByDoor(
        std::map<std::int32_t, std::int32_t>& AccessCount, std::int32_t& DoorCount);
    // The number of Access rows of the door, or errNotOpen / an engine error.
    std::int32_t GetDoorAccessRightCount(std::int32_t doorID);
    [[nodiscard]] Status IsDoorFull(std::int32_t DoorNumber, bool& Full);
    [[nodiscard]] Status GetDoorNumbers(std::vector<std::int32_t>& DoorNumbers);
    [[nodiscard]] Status GetDoorUIDsByType(std::int32_t Type,
                                           std::vector<std::int32_t>& DoorNumbers);
    // Whether another door than exceptDoor has the name, letter case aside.
    [[nodiscard]] Status IsDoorNameUsed(const std::string& name, std::int32_t exceptDoor,
                                        bool& used);
    // The other doors with their number, name, type and property string only.
    [[nodiscard]] Status GetDoorsExcept(std::int32_t exceptDoor, std::vector<DeviceRecord>& doors);
    // Names, each followed by CR LF; "" when none.
    std::string GetDoorDupNames();
    std::string GetInvalidDoorNames();

    // LastModified = now (and Programmed = False when asked) on each door; throws on errors,
    // for a caller whose transaction undoes its own work with it.
    void MarkDoorsModified(const std::vector<std::int32_t>& doors, bool notProgrammed);
    // Doors saved without a capacity get their lock type's. Throws on engine errors.
    void RepairDoorCapacities();

private:
    [[nodiscard]] Status CountDoorsOfType(std::int32_t type, std::int32_t& qty);
    [[nodiscard]] Status ReadDoorDate(std::int32_t DoorNumber, const char* column, OleDate& date);
    void SetDoorsDate(const std::vector<std::int32_t>& DoorNumbers, const char* column,
                      OleDate date);

    clsDBConnection& connection_;
};

}  // namespace tessera
