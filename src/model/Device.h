#pragma once
// clsDevice: one door with its lock type's settings object, and clsDevices, every door
// of the facility with the counts per lock type.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "catalog/DeviceSpec.h"
#include "platform/Ui.h"
#include "store/DBConnection.h"
#include "store/Records.h"

namespace tessera {

class clsDevice : public DeviceRecord {
public:
    explicit clsDevice(clsDBConnection& connection) : connection_(connection) {}
    clsDevice(clsDBConnection& connection, const DeviceRecord& record)
        : DeviceRecord(record), connection_(connection) {}

    Status UpdateFromDB(std::int32_t DoorID);
    // Stores the door; a Tarnex door without an installation-wide number gets one and is
    // saved a second time so its PropertyString carries it.
    Status Save();
    Status Delete();
    std::string GetInfoForTextBoxDisplay() const;

    // The lock type's settings object, holding the PropertyString (made on first use).
    clsDeviceSpec& LockSpec();
    // Replaces the settings object after the lock type changed.
    void ResetSpec();

private:
    // A wrapper rather than a reference so the door can still be moved into place.
    std::reference_wrapper<clsDBConnection> connection_;
    std::unique_ptr<clsDeviceSpec> spec_;
};

class clsDevices {
public:
    explicit clsDevices(clsDBConnection& connection) : connection_(connection) {}

    // Refreshes the counts and, unless onlyQuantities, the list (of one type when not 0).
    Status UpdateFromDB(std::int32_t GetDeviceType = 0, bool GetOnlyQty = false);
    std::int32_t Count() const { return static_cast<std::int32_t>(devices_.size()); }
    clsDevice& Device(std::int32_t Index) { return devices_.at(static_cast<std::size_t>(Index)); }
    Status GetDeviceTypeQty(std::int32_t inDeviceType, std::int32_t& outQty) const;
    Status FindDoorByNumber(std::int32_t DoorNumber, std::int32_t& DoorIndex) const;
    Status CountDoorsRequireProgramming(std::int32_t& count);
    // SixDigitKeypadInUse, TwelveDigitKeypadInUse and Use12BtnKpd from the door counts.
    void UpdateKeypadsInUse(clsFacility& facility) const;

private:
    clsDBConnection& connection_;
    std::vector<clsDevice> devices_;
    std::array<std::int32_t, 15> quantities_{};  // by type code 1 to 14
};

// Sets the facility's keypad settings from the doors stored now. Runs when a facility opens and
// after every door save or delete, so the PIN rules always see the keypads the locks have.
Status RefreshKeypadsInUse(clsDBConnection& connection, clsFacility& facility);

// Deletes a door with what goes with it, then refreshes the keypad settings.
Status DeleteDoor(std::int32_t DoorNumber, clsDBConnection& connection, clsFacility& facility);
// DeleteDoor once the person agrees, as its rights and audits go with it; 0 when they do not.
Status DeleteDoorAsking(std::int32_t DoorNumber, clsDBConnection& connection, clsFacility& facility,
                        Ui& ui);

// The largest user capacity the door may be given: its lock type's, or what it is stored with
// when that is more.
std::int32_t UserCapacityLimit(clsDevice& door, const clsFacility& facility);

}  // namespace tessera
